#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes degree_angles.txt: angles as exact extended-precision values (hexadecimal, an integer
# mantissa of at most 64 bits times a power of two) and their sine, cosine and tangent in degrees
# to 25 digits, reduced modulo 360 in exact rationals and evaluated with 256-bit mpmath; the
# tangent is refused at odd multiples of 90 and beyond 9E19 in radians. Run once with
# python3-mpmath; the test reads the file it wrote.
import random
from fractions import Fraction

import mpmath

mpmath.mp.prec = 256
random.seed(31)


def nearest_extended(value):
    """The extended-precision number nearest to a rational, as (mantissa, exponent)."""
    value = Fraction(value)
    if value == 0:
        return 0, 0
    sign = -1 if value < 0 else 1
    value = abs(value)
    exponent = value.numerator.bit_length() - value.denominator.bit_length() - 64
    while Fraction(2) ** exponent * 2**64 <= value:
        exponent += 1
    while Fraction(2) ** exponent * 2**63 > value:
        exponent -= 1
    scaled = value / Fraction(2) ** exponent
    mantissa = scaled.numerator // scaled.denominator
    rest = scaled - mantissa
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and mantissa % 2 == 1):
        mantissa += 1
    return sign * mantissa, exponent


def exact(mantissa, exponent):
    return Fraction(mantissa) * Fraction(2) ** exponent


def angles():
    for _ in range(400):
        yield random.randint(-1080, 1080)
    for _ in range(500):
        places = random.randint(1, 6)
        yield Fraction(random.randint(-1080 * 10**places, 1080 * 10**places), 10**places)
    for _ in range(300):
        yield 15 * random.randint(-(10**15) // 15, 10**15 // 15)
    for _ in range(300):
        yield Fraction(random.randint(1, 10**15), 10**14) * Fraction(10) ** random.randint(-40, 300) * random.choice([-1, 1])
    for _ in range(200):
        yield 90 * random.randint(-(10**6), 10**6) + Fraction(random.randint(-1000, 1000), 10**random.randint(3, 12))
    yield 1e10


def reduced_value(function, angle):
    turn = angle % 360
    half_turns = mpmath.mpf(turn.numerator) / turn.denominator / 180
    if function == "sin":
        return mpmath.sinpi(half_turns)
    if function == "cos":
        return mpmath.cospi(half_turns)
    cosine = mpmath.cospi(half_turns)
    if cosine == 0 or abs(mpmath.mpf(angle.numerator) / angle.denominator) * mpmath.pi / 180 > 9e19:
        return None
    return mpmath.sinpi(half_turns) / cosine


def text(value):
    return "-" if value is None else mpmath.nstr(value, 25, min_fixed=1, max_fixed=0)


with open("degree_angles.txt", "w") as out:
    out.write("# angle (exact, hexadecimal)  sin  cos  tan (- where it is refused)\n")
    for angle in angles():
        mantissa, exponent = nearest_extended(angle)
        value = exact(mantissa, exponent)
        sign = "-" if mantissa < 0 else ""
        columns = [f"{sign}0x{abs(mantissa):x}p{exponent}"]
        columns += [text(reduced_value(f, value)) for f in ("sin", "cos", "tan")]
        out.write(" ".join(columns) + "\n")
