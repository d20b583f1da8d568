#!/usr/bin/env python3
"""Differential test of the language: one program, three roads, one answer.

A seeded generator writes random but valid BASIC programs. Each program is a list of checks; a
check computes one value and leaves it in a module variable of its own. Every program is built
twice, unchanged but for its device lines: for the PIC18 (run on gpsim, the results read from RAM
at the addresses of the assembler file's map) and for the 32-bit road (the C file built for the
host against tests/support/host32 and run there, the results read from the RAM it prints), the
32-bit road in one of its real formats (its own C float, microchip or ieee; each program picks
one). Every expression and IF check is written a second time with each operand replaced by its
value as a constant, so that the compiler folds it. The value model below (exact integers, IEEE
single precision for reals) gives what every road must answer; a road that answers otherwise is
a disagreement, and the program is shrunk to the one check and its smallest expression that
still disagree.

What it generates: module variables and locals of the main program of Byte, SByte, UShort,
Short, UInteger, Integer, Bit, Single, Double, Boolean and Char; expressions of + - * / \\ Mod
And Or Xor << >> ^, unary - and Not, and the conversions CByte, CSByte, CUShort, CShort, CUInt,
CInt, CSng, CDbl over them (CByte also over a Char, for its code), with constants and variables
mixed; assignments that widen and narrow, and assignments and conversions that keep the low bits
of a value out of the target's range (run-time values only: a constant out of range is error 9
or 45 when folded); conditions of = <> < > <= >= over ordinals, reals and characters, joined by
And, Or, Xor, = and <> and turned by Not, kept in Boolean variables or tested by IF (also with
AndAlso and OrElse); SELECT on an ordinal with CASE constants of either sign; FOR loops with
positive and negative steps, WHILE, DO WHILE, DO UNTIL, DO ... LOOP UNTIL and DO ... LOOP WHILE
loops over a counter of every whole type; calls of a generated function with a ByVal and a ByRef
parameter and a result of any three whole types, with a local of its own; arrays of whole numbers
and reals (module or local) filled in a loop and read at constant and variable indexes; a
character made from a code by CChar, read back and compared; string joins in a loop within the
declared room, joins of two or three parts (literals, the empty text among them, String
variables, Char variables), and string comparisons (= and <>) with literals and variables;
joins past the declared room of a String(n) (the roads keep the first n - 1 characters), of two
or more parts, into one of their own operands or from another string, with a byte declared
before and after the string that must keep its value; Not over a variable or an ordinal
conversion anywhere in an expression and into any result type (a complement has its operand's
width and sign on every road); CStr of any such ordinal or real expression and of a Boolean
variable, and the casts of a String variable and of a text in quotes (blanks, a sign, digits, a
fraction and an exponent for the reals, a tail of other characters, the empty text, numbers past
the type's width, which wrap to it, and "True" and "false" in any case for CBool) to every whole
type, to Single and Double and to Boolean.

The generator keeps to the range where the roads must agree: every intermediate value lies in
the range of every variable's type under it (no wrap-around of a working width, which the
operand types decide), a conversion's value lies in its type's range, a real is a multiple of
1/4 below 2^12 and only exact operations are generated on reals (the real formats differ in
precision), a real becomes an ordinal only when it is whole (a conversion out of the ordinal's range
saturates, on each road in its own way), and nothing is divided by zero or the most negative
value by -1 (which wraps).

The power ^ has a small exponent (a constant, negative ones among them, a variable or an
expression): a whole power is exact, a negative exponent leaves 1 for the base 1, 1 or -1 for the
base -1 and 0 for every other base, and x ^ 0 is 1; a real power has a whole exponent and every
product of its repeated squaring is exact. Not generated for it: powers past 32 bits (the roads'
routines wrap there), operands of 2^31 or more (a signed routine would read them as negative),
and broken real exponents (the logarithm's last bits differ between the formats).

Not generated yet, with the reason: the string functions; CStr of reals that
are not multiples of 1/4 below 2^12 (the last of its 7 digits depends on each road's rounding) and
the casts of a string expression other than a variable or a text in quotes (the routines take the
text by reference); string comparisons other than = and <> (error 0 for strings longer than a character); CBool and CBit
(views of a variable's lowest bit, not value conversions); shifts of a Bit (the 8-bit back end's
shift members refuse a bit operand, error 55 or 56) and shifts of negative values to the right
and by a variable count; Not over anything but a variable or an ordinal conversion (the model
knows the complement's width only for those); a negative value into a wider unsigned type (both
roads keep the source's bits unextended; what the assignment must do is not settled); strings
past their room in string arrays, structures and ByRef parameters (the e2e table of bounded
strings covers them); a UInteger of 2^31 or more compared with a signed side (no road compares
the two at more than 32 bits); real division that is not exact; structures.

Usage: difftest.py [--seed N] [--count M] [--keep DIR] [--jobs J] [--kit DIR]
"""

import argparse
import concurrent.futures
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))

# ---- types --------------------------------------------------------------------------------------

ORDINALS = {
    "Byte": (8, False),
    "SByte": (8, True),
    "UShort": (16, False),
    "Short": (16, True),
    "UInteger": (32, False),
    "Integer": (32, True),
    "Bit": (1, False),
}
REALS = ("Single", "Double")
# The ordinals a result, a loop counter, a parameter or an array element takes: a Bit shares its
# byte with other bits, so that its value is read through a Byte.
WHOLE = ("Byte", "SByte", "UShort", "Short", "UInteger", "Integer")
# A Char holds a character code of this set (no quote, so that its text is a plain literal).
CHARS = "abcdqxyzABQZ0179 .-"
CONVERSIONS = {
    "CByte": "Byte",
    "CSByte": "SByte",
    "CUShort": "UShort",
    "CShort": "Short",
    "CUInt": "UInteger",
    "CInt": "Integer",
    "CSng": "Single",
    "CDbl": "Double",
}


def type_range(t):
    bits, signed = ORDINALS[t]
    return (-(1 << (bits - 1)), (1 << (bits - 1)) - 1) if signed else (0, (1 << bits) - 1)


def wrap(v, t):
    bits, signed = ORDINALS[t]
    v &= (1 << bits) - 1
    if signed and v >= 1 << (bits - 1):
        v -= 1 << bits
    return v


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


REAL_LIMIT = 4096.0


def real_ok(x):
    return abs(x) < REAL_LIMIT and x * 4 == int(x * 4) and f32(x) == x


class Invalid(Exception):
    """An expression the roads need not agree on (outside the kept range)."""


# ---- expressions --------------------------------------------------------------------------------
# Nodes are tuples: ("var", name), ("lit", value), ("bin", op, left, right), ("neg", x),
# ("not", x), ("conv", function, x). A program's variables are a dict name -> (type, value).


def is_real_type(t):
    return t in REALS


def is_ordinal(t):
    return t in ORDINALS


def value_text(t, v):
    """A variable's value as a constant of its kind."""
    if t == "Boolean":
        return "True" if v else "False"
    if t == "Char":
        return '"%s"' % chr(v)
    return literal_text(v)


def leaf_types(e, env):
    """The types of the variables and conversions an expression's value must fit."""
    k = e[0]
    if k == "var":
        return [env[e[1]][0]]
    if k == "lit":
        return []
    if k == "conv":
        return [CONVERSIONS[e[1]]]
    if k == "bin":
        return leaf_types(e[2], env) + leaf_types(e[3], env)
    return leaf_types(e[1], env)


def is_real(e, env):
    k = e[0]
    if k == "var":
        return is_real_type(env[e[1]][0])
    if k == "lit":
        return isinstance(e[1], float)
    if k == "conv":
        return is_real_type(CONVERSIONS[e[1]])
    if k == "bin":
        return is_real(e[2], env) or is_real(e[3], env)
    return is_real(e[1], env)


def node_range(e, env):
    # Without a variable under it a value is a constant, which the folder keeps to 32 bits
    # ("Constant value out of range" past them).
    lo, hi = -(1 << 31), (1 << 32) - 1
    for t in leaf_types(e, env):
        if t in ORDINALS:
            a, b = type_range(t)
            lo, hi = max(lo, a), min(hi, b)
    return lo, hi


def evaluate(e, env):
    """The value every road must give, or Invalid outside the range where they must agree."""
    k = e[0]
    if k == "var":
        return env[e[1]][1]
    if k == "lit":
        return e[1]
    if k == "conv":
        x = evaluate(e[2], env)
        t = CONVERSIONS[e[1]]
        if is_real_type(t):
            if not isinstance(x, float):
                x = float(x)
            if not real_ok(x):
                raise Invalid()
            return x
        if isinstance(x, float):
            if x != int(x):
                raise Invalid()
            x = int(x)
        # A conversion keeps to its type's range: out of it the roads wrap while a constant out
        # of range is error 45 (the folder), and a signed value into a wider unsigned type is
        # not generated yet.
        lo, hi = type_range(t)
        if not lo <= x <= hi:
            raise Invalid()
        return x
    real = is_real(e, env)
    if k == "neg":
        x = evaluate(e[1], env)
        check_value(x, e, env, real)
        return check_value(-x, e, env, real)
    if k == "not":
        if real:
            raise Invalid()
        t = env[e[1][1]][0] if e[1][0] == "var" else CONVERSIONS[e[1][1]]
        return wrap(~evaluate(e[1], env), t)
    op = e[1]
    a, b = evaluate(e[2], env), evaluate(e[3], env)
    if not real:
        # Each operand too must lie in the range of every type under the operator.
        check_value(a, e, env, False)
        check_value(b, e, env, False)
    if real:
        a, b = float(a), float(b)
        if op == "+":
            v = a + b
        elif op == "-":
            v = a - b
        elif op == "*":
            v = a * b
        elif op == "/":
            if b == 0:
                raise Invalid()
            v = a / b
        elif op == "^":
            v = real_power(a, b)
        else:
            raise Invalid()
        return check_value(v, e, env, True)
    if op == "+":
        v = a + b
    elif op == "-":
        v = a - b
    elif op == "*":
        v = a * b
    elif op in ("/", "\\", "Mod"):
        if b == 0:
            raise Invalid()
        q = abs(a) // abs(b)
        if (a < 0) != (b < 0):
            q = -q
        v = q if op != "Mod" else a - q * b
    elif op == "And":
        v = a & b
    elif op == "Or":
        v = a | b
    elif op == "Xor":
        v = a ^ b
    elif op in ("<<", ">>") and "Bit" in leaf_types(e[2], env):
        # The 8-bit back end shifts no bit (its shift members refuse a bit operand).
        raise Invalid()
    elif op == "<<":
        v = a << b
    elif op == ">>":
        if a < 0:
            raise Invalid()
        v = a >> b
    elif op == "^":
        v = whole_power(a, b)
    else:
        raise Invalid()
    return check_value(v, e, env, False)


# ---- the power operator -------------------------------------------------------------------------
# The run-time routines take 32-bit arguments (a signed routine when either side is signed) and
# wrap at 32 bits; the model keeps the operands and the value where no road wraps or reads an
# argument's sign otherwise, so that the exact power is every road's answer.


def whole_power(a, b):
    if not -(1 << 31) <= a < 1 << 31 or not -(1 << 31) <= b < 1 << 31:
        raise Invalid()
    if b < 0:
        return 1 if a == 1 else (-1 if b % 2 else 1) if a == -1 else 0
    if abs(a) > 1 and b > 62:
        raise Invalid()
    v = a ** b
    if not -(1 << 31) <= v < 1 << 31:
        raise Invalid()
    return v


def real_power(a, b):
    """A whole exponent only: the routines multiply (exact where the products are); a broken one
    goes through the logarithm, whose last bits differ between the formats."""
    if b != int(b) or abs(b) > 24 or (a == 0 and b < 0):
        raise Invalid()
    n = int(b)
    # Every partial product of the repeated squaring must be exact as well.
    k, r, p = abs(n), 1.0, a
    while k:
        if k & 1:
            r *= p
            if abs(r) > REAL_LIMIT or f32(r) != r:
                raise Invalid()
        k >>= 1
        if k:
            p *= p
            if abs(p) > REAL_LIMIT or f32(p) != p:
                raise Invalid()
    return 1.0 / r if n < 0 else r


def check_value(v, e, env, real):
    if real:
        if not real_ok(v):
            raise Invalid()
        return v
    lo, hi = node_range(e, env)
    if not lo <= v <= hi:
        raise Invalid()
    return v


def literal_text(v):
    if isinstance(v, float):
        text = repr(v)
        if "e" in text:
            raise Invalid()
        return "(" + text + ")" if v < 0 else text
    return "(" + str(v) + ")" if v < 0 else str(v)


def render(e, env, fold=False):
    """BASIC text of an expression; `fold` writes each variable as its value."""
    k = e[0]
    if k == "var":
        if fold:
            return value_text(*env[e[1]])
        return e[1]
    if k == "lit":
        return literal_text(e[1])
    if k == "conv":
        return e[1] + "(" + render(e[2], env, fold) + ")"
    if k == "neg":
        return "-(" + render(e[1], env, fold) + ")"
    if k == "not":
        inner = render(e[1], env, fold)
        if fold and e[1][0] == "var":
            # The constant keeps the variable's type, so that the complement has its width.
            inner = "C" + {"Byte": "Byte", "SByte": "SByte", "UShort": "UShort", "Short": "Short",
                           "UInteger": "UInt", "Integer": "Int"}[env[e[1][1]][0]] + "(" + inner + ")"
        return "(Not " + inner + ")"
    left, right = render(e[2], env, fold), render(e[3], env, fold)
    if e[1] == "^":
        # The operands of ^ bind tighter than a sign: -(x) ^ 2 would be -((x) ^ 2).
        left = "(" + left + ")" if left.startswith("-") else left
        right = "(" + right + ")" if right.startswith("-") else right
    return "(" + left + " " + e[1] + " " + right + ")"


def subexpressions(e):
    yield e
    k = e[0]
    if k == "bin":
        yield from subexpressions(e[2])
        yield from subexpressions(e[3])
    elif k in ("neg", "not"):
        yield from subexpressions(e[1])
    elif k == "conv":
        yield from subexpressions(e[2])


def variables_of(e):
    return {s[1] for s in subexpressions(e) if s[0] == "var"}


# ---- checks -------------------------------------------------------------------------------------
# A check is a dict: kind, and what its kind needs; `expected` is the model's value. Each check
# owns the result variables R<n> (the roads' run-time value) and, for expressions, F<n> (the
# folded one).


class Generator:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.env = {}
        self.locals = set()

    def pick_value(self, t):
        rng = self.rng
        if t == "Boolean":
            return rng.random() < 0.5
        if t == "Char":
            return ord(rng.choice(CHARS))
        if is_real_type(t):
            return rng.choice([0.0, 1.0, -1.0, 0.5, -2.25, 100.0, -100.0, 7.75, 1000.5]) \
                if rng.random() < 0.4 else rng.randint(-4000, 4000) / 4.0
        lo, hi = type_range(t)
        special = [lo, hi, 0, 1, -1, 7, -7, 100, -100, 127, -128, 128, 255, 256, 2**15, 2**31]
        if rng.random() < 0.4:
            v = rng.choice(special)
            if lo <= v <= hi:
                return v
        if rng.random() < 0.5:
            return rng.randint(max(lo, -300), min(hi, 300))
        return rng.randint(lo, hi)

    def make_variables(self):
        """Variables of every kind; about a third of them are locals of the main program."""
        types = list(ORDINALS) + list(REALS) + ["Boolean", "Char"]
        for i in range(self.rng.randint(5, 11)):
            t = self.rng.choice(types)
            name = "v%d" % i
            self.env[name] = (t, self.pick_value(t))
            if self.rng.random() < 0.35:
                self.locals.add(name)

    def names_of(self, test):
        return [n for n, (t, _) in self.env.items() if test(t)]

    def leaf(self, want_real):
        rng = self.rng
        names = self.names_of(is_real_type if want_real else is_ordinal)
        if names and rng.random() < 0.75:
            return ("var", rng.choice(names))
        if want_real:
            return ("lit", rng.randint(-400, 400) / 4.0)
        chars = self.names_of(lambda t: t == "Char")
        if chars and rng.random() < 0.15:
            # The code of a character, through the conversion to Byte.
            return ("conv", "CByte", ("var", rng.choice(chars)))
        return ("lit", rng.choice([rng.randint(-10, 10), rng.randint(-300, 300), rng.randint(0, 70000)]))

    def expression(self, depth, want_real=False):
        rng = self.rng
        if depth <= 0 or rng.random() < 0.25:
            return self.leaf(want_real)
        r = rng.random()
        if want_real:
            if r < 0.12:
                return ("neg", self.expression(depth - 1, True))
            if r < 0.25:
                return ("conv", rng.choice(["CSng", "CDbl"]), self.expression(depth - 1, rng.random() < 0.5))
            op = rng.choice(["+", "-", "*", "/", "^"])
            if op == "^":
                # A small base half the time, so that powers above the first stay in range.
                base = ("lit", rng.choice([0.5, -0.5, 1.5, -1.5, 2.0, -2.0, 2.5, 0.25, 3.0, -1.0, 0.0])) \
                    if rng.random() < 0.5 else self.expression(depth - 1, True)
                return ("bin", op, base, self.power_exponent(True))
            return ("bin", op, self.expression(depth - 1, True), self.expression(depth - 1, rng.random() < 0.7))
        if r < 0.08:
            return ("neg", self.expression(depth - 1))
        if r < 0.14:
            # A complement over a variable or an ordinal conversion, anywhere in an expression.
            if rng.random() < 0.3:
                f = rng.choice(["CByte", "CSByte", "CUShort", "CShort", "CUInt", "CInt"])
                return ("not", ("conv", f, self.expression(depth - 1, rng.random() < 0.2)))
            names = self.names_of(lambda t: t in WHOLE)
            if names:
                return ("not", ("var", rng.choice(names)))
        if r < 0.26:
            f = rng.choice(["CByte", "CSByte", "CUShort", "CShort", "CUInt", "CInt"])
            return ("conv", f, self.expression(depth - 1, rng.random() < 0.2))
        op = rng.choice(["+", "-", "*", "/", "\\", "Mod", "Mod", "And", "Or", "Xor", "<<", ">>", "^", "^"])
        if op in ("<<", ">>"):
            return ("bin", op, self.expression(depth - 1), ("lit", rng.randint(0, 9)))
        if op == "^":
            return ("bin", op, self.expression(depth - 1), self.power_exponent(False))
        return ("bin", op, self.expression(depth - 1), self.expression(depth - 1))

    def power_exponent(self, real):
        """A small exponent of ^: a constant (negative ones among them; a whole real for a real
        power), a variable, or an expression."""
        rng = self.rng
        r = rng.random()
        if r < 0.55:
            n = rng.choice([0, 1, 2, 2, 3, 3, 4, 5, -1, -2, -3])
            return ("lit", float(n) if real and rng.random() < 0.4 else n)
        if r < 0.85:
            return self.leaf(False)
        return self.expression(1)

    def valid_expression(self, want_real=False, tries=40):
        for _ in range(tries):
            e = self.expression(self.rng.randint(1, 3), want_real)
            try:
                v = evaluate(e, self.env)
                render(e, self.env, True)
                return e, v
            except Invalid:
                continue
        return None, None

    def target_type(self, v):
        """A result type that holds the value: sometimes wider, sometimes narrower than needed."""
        if isinstance(v, float):
            return self.rng.choice(REALS)
        fits = [t for t in WHOLE if type_range(t)[0] <= v <= type_range(t)[1]]
        # An expression of constants alone is bounded by no variable's type.
        return self.rng.choice(fits) if fits else None

    # ---- conditions: Boolean expressions --------------------------------------------------------
    # Nodes: ("bvar", name), ("blit", truth), ("cmp", op, left, right) over ordinals, reals or
    # characters, ("bnot", x), ("bop", op, x, y) with And, Or, Xor, = and <> between truths.

    def comparison(self):
        rng = self.rng
        op = rng.choice(["=", "<>", "<", ">", "<=", ">="])
        chars = self.names_of(lambda t: t == "Char")
        if chars and rng.random() < 0.15:
            left = ("var", rng.choice(chars))
            right = ("var", rng.choice(chars)) if rng.random() < 0.5 else ("clit", ord(rng.choice(CHARS)))
            if rng.random() < 0.5:
                left, right = right, left
            return ("cmp", op, left, right)
        real = rng.random() < 0.25
        a, va = self.valid_expression(real)
        b, vb = self.valid_expression(real)
        if a is None or b is None:
            return None
        if not real:
            # Both sides lie in the range of every variable's type on either side, as the
            # operands of any operator.
            lo, hi = node_range(("bin", "-", a, b), self.env)
            if not (lo <= va <= hi and lo <= vb <= hi):
                return None
            # A UInteger of 2^31 or more against a signed side (a negation, a signed type) is
            # compared at 32 bits, where no road has room for both.
            if max(va, vb) >= 1 << 31 and any(
                    s[0] == "neg" or s[0] in ("var", "conv") and ORDINALS.get(leaf_types(s, self.env)[0], (0, False))[1]
                    for side in (a, b) for s in subexpressions(side)):
                return None
        return ("cmp", op, a, b)

    def condition(self, depth):
        rng = self.rng
        r = rng.random()
        if depth <= 0 or r < 0.3:
            names = self.names_of(lambda t: t == "Boolean")
            if names and rng.random() < 0.5:
                return ("bvar", rng.choice(names))
            if rng.random() < 0.1:
                return ("blit", rng.random() < 0.5)
            return self.comparison()
        if r < 0.45:
            x = self.condition(depth - 1)
            return None if x is None else ("bnot", x)
        x, y = self.condition(depth - 1), self.condition(depth - 1)
        if x is None or y is None:
            return None
        return ("bop", rng.choice(["And", "Or", "Xor", "And", "Or", "=", "<>"]), x, y)

    def valid_condition(self, depth):
        for _ in range(10):
            c = self.condition(depth)
            if c is None:
                continue
            try:
                v = truth(c, self.env)
                render_condition(c, self.env, True)
                return c, v
            except Invalid:
                continue
        return None, None

    # ---- checks -------------------------------------------------------------------------------

    def check(self):
        rng = self.rng
        kind = rng.choice(["expr"] * 5 + ["if", "if", "bool", "select", "for", "loop", "call", "call",
                                          "string", "join", "array", "wrap", "wrap", "char", "bounded",
                                          "cstr", "cstr", "strto", "strto"])
        if kind == "bounded":
            return bounded_string_check(rng)
        return getattr(self, "check_" + kind)()

    def check_expr(self):
        rng = self.rng
        e, v = self.valid_expression(rng.random() < 0.25)
        if e is None:
            return None
        t = self.target_type(v)
        if t is None:
            return None
        return {"kind": "expr", "expr": e, "type": t, "expected": v}

    def check_if(self):
        rng = self.rng
        if rng.random() < 0.5:
            c = self.comparison()
            if c is None:
                return None
            _, op, a, b = c
            try:
                truth(c, self.env)
            except Invalid:
                return None
            if a[0] == "clit" or rng.random() < 0.7:
                return {"kind": "if", "left": a, "right": b, "op": op,
                        "expected": 1 if truth(c, self.env) else 2}
        cond, v = self.valid_condition(2)
        if cond is None:
            return None
        # A condition of two parts may take the short-circuit forms of And and Or.
        if cond[0] == "bop" and cond[1] in ("And", "Or") and rng.random() < 0.5:
            cond = ("bop", cond[1] + ("Also" if cond[1] == "And" else "Else"), cond[2], cond[3])
        return {"kind": "if", "cond": cond, "expected": 1 if v else 2}

    def check_bool(self):
        # A condition kept in a Boolean (a module or a local variable), then tested.
        cond, v = self.valid_condition(2)
        if cond is None:
            return None
        return {"kind": "bool", "cond": cond, "local": self.rng.random() < 0.5, "expected": 1 if v else 2}

    def check_select(self):
        rng = self.rng
        e, v = self.valid_expression(False)
        if e is None:
            return None
        cases = sorted({v + rng.randint(-2, 2) for _ in range(3)} | ({v} if rng.random() < 0.6 else set()))
        # A CASE constant is no wider than 32 bits (error 9 beyond).
        cases = [x for x in cases if -(1 << 31) <= x < 1 << 32]
        if not cases:
            return None
        expected = cases.index(v) + 1 if v in cases else 9
        return {"kind": "select", "expr": e, "cases": cases, "expected": expected}

    def loop_bounds(self):
        rng = self.rng
        t = rng.choice(WHOLE)
        lo, hi = type_range(t)
        step = rng.choice([1, 1, 2, 3, -1, -1, -2, -5])
        if step < 0 and lo == 0:
            t, lo, hi = "Short", -32768, 32767
        first = rng.randint(max(lo + 10, -200), min(hi - 10, 200))
        last = first + step * rng.randint(-1, 12) + rng.randint(0, abs(step) - 1) * (1 if step > 0 else -1)
        if not lo + 6 <= last <= hi - 6:
            return None
        return t, first, last, step

    def check_for(self):
        b = self.loop_bounds()
        if b is None:
            return None
        t, first, last, step = b
        count = 0 if (last - first) * step < 0 else (last - first) // step + 1
        total = sum(first + i * step for i in range(count))
        return {"kind": "for", "type": t, "first": first, "last": last, "step": step,
                "expected": total, "count": count, "local": self.rng.random() < 0.5}

    def check_loop(self):
        # WHILE, DO WHILE, DO UNTIL and the loops that test at their end (LOOP UNTIL, LOOP WHILE).
        b = self.loop_bounds()
        if b is None:
            return None
        t, first, last, step = b
        form = self.rng.choice(["while", "do while", "do until", "loop until", "loop while"])
        k, total, count = first, 0, 0
        while True:
            going = k <= last if step > 0 else k >= last
            if not going and (not form.startswith("loop") or count > 0):
                break
            total, count, k = total + k, count + 1, k + step
        if count > 14:
            return None
        return {"kind": "loop", "type": t, "first": first, "last": last, "step": step, "form": form,
                "expected": total, "count": count, "local": self.rng.random() < 0.5}

    def check_call(self):
        # A function with a ByVal and a ByRef parameter of any two types and a result of a third,
        # and a local of its own.
        rng = self.rng
        t1, t2, t3 = rng.choice(WHOLE), rng.choice(WHOLE), rng.choice(WHOLE)
        a, b = self.pick_value(t1), self.pick_value(t2)
        lo = max(type_range(t)[0] for t in (t1, t2))
        hi = min(type_range(t)[1] for t in (t1, t2))
        if not all(lo <= v <= hi for v in (a, b, a + b, a * 2, a * 2 - b)):
            return None
        if not type_range(t3)[0] <= a * 2 - b <= type_range(t3)[1]:
            return None
        return {"kind": "call", "t1": t1, "t2": t2, "t3": t3, "a": a, "b": b,
                "expected": a * 2 - b, "expected_ref": a + b}

    def check_string(self):
        # Joins in a loop into a String(n), within its declared room, then compared with the text
        # it must hold and with another one.
        rng = self.rng
        size = rng.randint(2, 16)
        parts = ["".join(rng.choice("abcdxyz") for _ in range(rng.randint(1, 6)))]
        repeat = rng.randint(1, 4)
        value = parts[0] * repeat
        if len(value) > size - 1:
            return None
        other = value[:-1] + ("q" if value[-1:] != "q" else "r") if rng.random() < 0.5 else value + "z"
        return {"kind": "string", "size": size, "parts": parts, "repeat": repeat, "expected": value,
                "other": other}

    def check_join(self):
        # A join of two or three parts (literals, a String variable, Char variables) into a string
        # that holds it, compared with a variable holding the text and with another text.
        rng = self.rng
        chars = self.names_of(lambda t: t == "Char")
        parts = []
        for _ in range(rng.randint(2, 3)):
            r = rng.random()
            if chars and r < 0.35:
                n = rng.choice(chars)
                parts.append(("var", n, chr(self.env[n][1])))
            elif r < 0.6:
                parts.append(("str", "".join(rng.choice("abxyz") for _ in range(rng.randint(1, 5)))))
            else:
                parts.append(("lit", "".join(rng.choice("cdq") for _ in range(rng.randint(0, 4)))))
        value = "".join(p[-1] for p in parts)
        size = len(value) + 1 + rng.randint(0, 4)
        if not value:
            return None
        other = value[:-1] + ("q" if value[-1] != "q" else "r") if rng.random() < 0.5 else value[:-1]
        return {"kind": "join", "size": size, "parts": parts, "expected": value, "other": other,
                "local": rng.random() < 0.4}

    def check_array(self):
        # An array of numbers filled in a loop and read at constant and variable indexes.
        rng = self.rng
        t = rng.choice(WHOLE + REALS)
        n = rng.randint(2, 8)
        if is_real_type(t):
            first, step = rng.randint(-400, 400) / 4.0, rng.randint(-40, 40) / 4.0
        else:
            lo, hi = type_range(t)
            first = rng.randint(max(lo, -1000), min(hi, 1000))
            step = rng.randint(-100, 100)
        values = [first + i * step for i in range(n)]
        total = sum(values)
        if is_real_type(t):
            if not all(real_ok(v) for v in values + [total]):
                return None
        else:
            lo, hi = type_range(t)
            # The sum is kept in an Integer; each partial sum too lies in the element's range.
            sums = [sum(values[:i + 1]) for i in range(n)]
            if not all(lo <= v <= hi for v in values + sums):
                return None
        j = rng.randrange(n)
        return {"kind": "array", "type": t, "n": n, "first": first, "step": step, "at": j,
                "expected": total, "element": values[j], "local": rng.random() < 0.4}

    def check_wrap(self):
        # A value assigned into a narrower type, or converted to one: it keeps the low bits.
        rng = self.rng
        names = self.names_of(lambda t: t in WHOLE)
        if not names:
            return None
        n = rng.choice(names)
        ts, v = self.env[n]
        tt = rng.choice(WHOLE)
        if ORDINALS[ts][1] and not ORDINALS[tt][1] and ORDINALS[tt][0] > ORDINALS[ts][0] and v < 0:
            # A negative value into a wider unsigned type is not generated yet.
            return None
        conv = None
        if rng.random() < 0.5:
            conv = {CONVERSIONS[c]: c for c in CONVERSIONS}[tt]
        return {"kind": "wrap", "var": n, "type": tt, "conv": conv, "expected": wrap(v, tt)}

    def check_char(self):
        # A character made from a code, kept in a Char, read back as its code and compared.
        rng = self.rng
        e, v = self.valid_expression(False)
        if e is None or not 32 <= v <= 126 or chr(v) == '"':
            return None
        if any(s[0] == "not" for s in subexpressions(e)):
            return None
        c = ord(rng.choice(CHARS))
        return {"kind": "char", "expr": e, "code": v, "against": c, "expected": v,
                "flags": (1 if v == c else 0) + (2 if v < c else 0)}


    def check_cstr(self):
        # CStr of an ordinal or real expression, or of a Boolean variable; the folded form
        # converts the value as a constant.
        rng = self.rng
        bools = self.names_of(lambda t: t == "Boolean")
        if bools and rng.random() < 0.2:
            n = rng.choice(bools)
            return {"kind": "cstr", "bool": n, "expected": "True" if self.env[n][1] else "False"}
        e, v = self.valid_expression(rng.random() < 0.3)
        if e is None:
            return None
        return {"kind": "cstr", "expr": e, "expected": number_text(v)}

    def check_strto(self):
        # A cast of a String to a whole type, a real or a Boolean, of a String variable and of
        # the same text in quotes.
        rng = self.rng
        target = rng.choice(list(CONVERSIONS) + ["CBool", "CBool"])
        blanks = " " * rng.choice([0, 0, 0, 1, 2])
        sign = rng.choice(["", "", "-", "+"])
        if target == "CBool":
            word = rng.choice(["True", "true", "TRUE", "False", "false", "FaLsE", "tru", "", "abc", "0", "00",
                               "1", "-7", "12", "0x"])
            text = blanks + word
        elif target in ("CSng", "CDbl"):
            v = rng.randint(-4000, 4000) / 4.0
            body = ("%.2f" % abs(v)).rstrip("0").rstrip(".") if rng.random() < 0.8 else "%dE-2" % abs(v * 100)
            text = blanks + ("-" if v < 0 else sign.replace("-", "")) + body + rng.choice(["", "", "x", " 5"])
        else:
            digits = str(rng.choice([rng.randint(0, 300), rng.randint(0, 70000), rng.randint(0, 5 * 10 ** 9)]))
            text = blanks + sign + (digits if rng.random() < 0.9 else "") + rng.choice(["", "", "ab", ".5", "-1"])
        if len(text) == 1:
            # One character in quotes is a Char, and a cast of a Char gives its code: a blank
            # before it keeps it a text.
            text = " " + text
        return {"kind": "strto", "conv": target, "text": text, "expected": text_value(target, text)}


def number_text(v):
    """The text CStr gives of a value the generator keeps (a whole number, or a real that is a
    multiple of 1/4 below 2^12, written with at most 7 significant digits)."""
    if isinstance(v, float):
        t = ("%.2f" % v).rstrip("0").rstrip(".")
        return "0" if t in ("-0", "") else t
    return str(v)


def read_whole(text):
    """The whole number at the start of a text, modulo 2^32 (blanks, a sign, digits)."""
    t = text.lstrip(" ")
    negative = t[:1] == "-"
    if t[:1] in ("-", "+"):
        t = t[1:]
    m = re.match(r"\d*", t).group(0)
    v = int(m) if m else 0
    return (-v if negative else v) & 0xFFFFFFFF


def text_value(conv, text):
    """What a cast of the text gives: a whole number wrapped to the type, a real, or 1 (True) or
    2 (False) for the IF that tests a Boolean."""
    if conv == "CBool":
        word = text.lstrip(" ").lower()
        if word.startswith("true"):
            return 1
        if word.startswith("false"):
            return 2
        return 1 if read_whole(text) != 0 else 2
    t = CONVERSIONS[conv]
    if is_real_type(t):
        m = re.match(r" *([-+]?)(\d*)(?:\.(\d*))?(?:[eE]([-+]?\d+))?", text)
        digits = (m.group(2) or "") + (m.group(3) or "")
        if not digits:
            return 0.0
        v = float(int(digits)) / 10 ** len(m.group(3) or "") * 10.0 ** int(m.group(4) or 0)
        return -v if m.group(1) == "-" else v
    return wrap(read_whole(text), t)

def truth(c, env):
    """The truth of a condition, or Invalid outside the range where the roads must agree."""
    k = c[0]
    if k == "bvar":
        return env[c[1]][1]
    if k == "blit":
        return c[1]
    if k == "bnot":
        return not truth(c[1], env)
    if k == "bop":
        x, y = truth(c[2], env), truth(c[3], env)
        return {"And": x and y, "AndAlso": x and y, "Or": x or y, "OrElse": x or y, "Xor": x != y,
                "=": x == y, "<>": x != y}[c[1]]
    op, a, b = c[1], c[2], c[3]
    va, vb = operand_value(a, env), operand_value(b, env)
    return {"=": va == vb, "<>": va != vb, "<": va < vb, ">": va > vb, "<=": va <= vb, ">=": va >= vb}[op]


def operand_value(e, env):
    if e[0] == "clit":
        return e[1]
    return evaluate(e, env)


def render_operand(e, env, fold):
    if e[0] == "clit":
        return '"%s"' % chr(e[1])
    return render(e, env, fold)


def render_condition(c, env, fold=False):
    k = c[0]
    if k == "bvar":
        return value_text(*env[c[1]]) if fold else c[1]
    if k == "blit":
        return "True" if c[1] else "False"
    if k == "bnot":
        return "(Not " + render_condition(c[1], env, fold) + ")"
    if k == "bop":
        return "(" + render_condition(c[2], env, fold) + " " + c[1] + " " + render_condition(c[3], env, fold) + ")"
    return "(" + render_operand(c[2], env, fold) + " " + c[1] + " " + render_operand(c[3], env, fold) + ")"


# ---- strings past their room ----------------------------------------------------------------------


def bounded_string_check(rng):
    """A String(n) joined past its room in a loop: each round assigns a join of two or more parts,
    each part the string itself, another string or a constant. Every road keeps the first n - 1
    characters of each join; the bytes declared before and after the string keep their values."""
    size = rng.randint(2, 12)
    other_size = rng.randint(2, 12)
    text = lambda lo, hi: "".join(rng.choice("abcdxyz") for _ in range(rng.randint(lo, hi)))
    start = text(0, size - 1)
    other = text(1, other_size - 1)
    parts = [rng.choice(["self", "other", "const"]) for _ in range(rng.randint(2, 4))]
    if "self" not in parts and rng.random() < 0.7:
        parts[rng.randrange(len(parts))] = "self"
    if parts.count("const") == len(parts):
        # Constants alone fold into one constant, which must fit its room (error 45 otherwise).
        parts[rng.randrange(len(parts))] = rng.choice(["self", "other"])
    consts = [text(1, 6) for _ in parts]
    repeat = rng.randint(1, 4)
    value = start
    for _ in range(repeat):
        joined = "".join(value if p == "self" else other if p == "other" else k for p, k in zip(parts, consts))
        value = joined[:size - 1]
    return {"kind": "bounded", "size": size, "other_size": other_size, "start": start, "other": other,
            "parts": parts, "consts": consts, "repeat": repeat, "expected": value}


def render_bounded_string(i, c):
    """The declarations and statements of a bounded-string check: R the string, P and Q the bytes
    declared around it, O the other string, C the count of rounds."""
    r = "R%d" % i
    decls = ["Dim P%d As Byte" % i, "Dim %s As String(%d)" % (r, c["size"]), "Dim Q%d As Byte" % i,
             "Dim O%d As String(%d)" % (i, c["other_size"]), "Dim N%d As Byte" % i, "Dim C%d As Byte" % i]
    join = " + ".join(r if p == "self" else "O%d" % i if p == "other" else '"%s"' % k
                      for p, k in zip(c["parts"], c["consts"]))
    main = ["   P%d = 77" % i, "   Q%d = 88" % i, "   C%d = 0" % i, '   O%d = "%s"' % (i, c["other"]),
            '   %s = "%s"' % (r, c["start"]), "   For N%d = 1 To %d" % (i, c["repeat"]),
            "      %s = %s" % (r, join), "      C%d = C%d + 1" % (i, i), "   Next"]
    return decls, main


def bounded_string_results(i):
    return [("R%d" % i, "str"), ("P%d" % i, "ord"), ("Q%d" % i, "ord"), ("C%d" % i, "ord")]


def bounded_string_expected(c):
    return [c["expected"], 77, 88, c["repeat"]]


def generate(seed):
    g = Generator(seed)
    g.make_variables()
    checks = []
    for _ in range(g.rng.randint(6, 14)):
        c = g.check()
        if c is not None:
            checks.append(c)
    # The real format of the 32-bit road's run: its own C float, or the routines of a format.
    return {"seed": seed, "env": g.env, "locals": sorted(g.locals), "checks": checks,
            "fp": g.rng.choice(FP_MODES)}


# ---- rendering ----------------------------------------------------------------------------------

HEADS = {
    "pic18": ["Device = 18F25K22", "Clock = 16", "Config FOSC = INTIO67, WDTEN = OFF", "#option _showvar = true"],
    "c32": ["Device = 32MX150F128B", "Clock = 40", "#option _showvar = true"],
}


def names_in(obj):
    """The variables a check's expressions and conditions read."""
    out = set()
    if isinstance(obj, tuple):
        if len(obj) >= 2 and obj[0] in ("var", "bvar") and isinstance(obj[1], str):
            out.add(obj[1])
        for x in obj[1:]:
            out |= names_in(x)
    elif isinstance(obj, (list, dict)):
        for x in (obj.values() if isinstance(obj, dict) else obj):
            out |= names_in(x)
    elif isinstance(obj, str) and obj.startswith("v") and obj[1:].isdigit():
        out.add(obj)
    return out


def used_variables(program):
    names = set()
    for c in program["checks"]:
        names |= names_in({k: v for k, v in c.items() if k not in ("kind", "type", "expected")})
    return sorted((n for n in names if n in program["env"]), key=lambda n: int(n[1:]))


def render_program(program, road):
    env = program["env"]
    local_names = set(program.get("locals", ()))
    lines = ["' difftest seed %s, 32-bit reals: %s" % (program["seed"], program.get("fp", "native"))] + HEADS[road]
    decls, main, procs, local_decls = [], [], [], []
    used = used_variables(program)
    for n in used:
        (local_decls if n in local_names else decls).append("Dim %s As %s" % (n, env[n][0]))
        main.append("   %s = %s" % (n, value_text(*env[n])))
    for i, c in enumerate(program["checks"]):
        r, f = "R%d" % i, "F%d" % i
        k = c["kind"]
        # A check's own helpers are locals of the main program when it says so.
        own = local_decls if c.get("local") else decls
        if k == "expr":
            decls += ["Dim %s As %s" % (r, c["type"]), "Dim %s As %s" % (f, c["type"])]
            main += ["   %s = %s" % (r, render(c["expr"], env)), "   %s = %s" % (f, render(c["expr"], env, True))]
        elif k in ("if", "bool"):
            decls += ["Dim %s As Byte" % r, "Dim %s As Byte" % f]
            for target, fold in ((r, False), (f, True)):
                if "cond" in c:
                    cond = render_condition(c["cond"], env, fold)
                else:
                    cond = "%s %s %s" % (render_operand(c["left"], env, fold), c["op"],
                                         render_operand(c["right"], env, fold))
                if k == "bool":
                    b = "B%d%s" % (i, "f" if fold else "")
                    own.append("Dim %s As Boolean" % b)
                    main.append("   %s = %s" % (b, cond))
                    cond = b
                main += ["   If %s Then" % cond, "      %s = 1" % target, "   Else", "      %s = 2" % target,
                         "   End If"]
        elif k == "select":
            # SELECT needs a run-time selector: the model alone judges it.
            decls += ["Dim %s As Byte" % r]
            main.append("   Select %s" % render(c["expr"], env))
            for j, v in enumerate(c["cases"]):
                main += ["   Case %s" % literal_text(v), "      %s = %d" % (r, j + 1)]
            main += ["   Case Else", "      %s = 9" % r, "   End Select"]
        elif k in ("for", "loop"):
            decls += ["Dim %s As Integer" % r, "Dim N%d As Byte" % i]
            own.append("Dim K%d As %s" % (i, c["type"]))
            main += ["   %s = 0" % r, "   N%d = 0" % i]
            body = ["      %s = %s + K%d" % (r, r, i), "      N%d = N%d + 1" % (i, i)]
            first, last = literal_text(c["first"]), literal_text(c["last"])
            if k == "for":
                step = "" if c["step"] == 1 else " Step %s" % literal_text(c["step"])
                main += ["   For K%d = %s To %s%s" % (i, first, last, step)] + body + ["   Next"]
            else:
                going = "K%d %s %s" % (i, "<=" if c["step"] > 0 else ">=", last)
                stop = "K%d %s %s" % (i, ">" if c["step"] > 0 else "<", last)
                body.append("      K%d = K%d + %s" % (i, i, literal_text(c["step"])))
                main.append("   K%d = %s" % (i, first))
                form = c["form"]
                if form == "while":
                    main += ["   While %s" % going] + body + ["   End While"]
                elif form == "do while":
                    main += ["   Do While %s" % going] + body + ["   Loop"]
                elif form == "do until":
                    main += ["   Do Until %s" % stop] + body + ["   Loop"]
                elif form == "loop until":
                    main += ["   Do"] + body + ["   Loop Until %s" % stop]
                else:
                    main += ["   Do"] + body + ["   Loop While %s" % going]
        elif k == "bounded":
            d, m = render_bounded_string(i, c)
            decls += d
            main += m
        elif k == "call":
            t1, t2, t3 = c["t1"], c["t2"], c.get("t3", c["t2"])
            decls += ["Dim %s As %s" % (r, t3), "Dim %s As %s" % (f, t2)]
            procs += ["Function G%d(ByVal pA As %s, ByRef pB As %s) As %s" % (i, t1, t2, t3),
                      "   Dim L%d As %s" % (i, t1), "   L%d = pA * 2" % i,
                      "   G%d = L%d - pB" % (i, i), "   pB = pB + pA", "End Function"]
            main += ["   %s = %s" % (f, literal_text(c["b"])), "   %s = G%d(%s, %s)" % (r, i, literal_text(c["a"]), f)]
        elif k == "string":
            decls += ["Dim %s As String(%d)" % (r, c["size"])]
            main.append('   %s = ""' % r)
            join = " + ".join('"%s"' % p for p in c["parts"])
            main += ["   For N%d = 1 To %d" % (i, c["repeat"]), "      %s = %s + %s" % (r, r, join), "   Next"]
            decls += ["Dim N%d As Byte" % i, "Dim C%d As Byte" % i]
            main += ['   C%d = 0' % i,
                     '   If %s = "%s" Then' % (r, c["expected"]), "      C%d = C%d + 1" % (i, i), "   End If",
                     '   If %s <> "%s" Then' % (r, c["other"]), "      C%d = C%d + 2" % (i, i), "   End If"]
        elif k == "join":
            decls += ["Dim %s As String(%d)" % (r, c["size"]), "Dim C%d As Byte" % i]
            texts = []
            for j, p in enumerate(c["parts"]):
                if p[0] == "str":
                    own.append("Dim S%d_%d As String(%d)" % (i, j, len(p[1]) + 1))
                    main.append('   S%d_%d = "%s"' % (i, j, p[1]))
                    texts.append("S%d_%d" % (i, j))
                elif p[0] == "var":
                    texts.append(p[1])
                else:
                    texts.append('"%s"' % p[1])
            own.append("Dim T%d As String(%d)" % (i, c["size"]))
            main += ["   %s = %s" % (r, " + ".join(texts)), '   T%d = "%s"' % (i, c["expected"]), "   C%d = 0" % i,
                     "   If %s = T%d Then" % (r, i), "      C%d = C%d + 1" % (i, i), "   End If",
                     '   If %s <> "%s" Then' % (r, c["other"]), "      C%d = C%d + 2" % (i, i), "   End If",
                     "   If T%d <> %s Then" % (i, r), "      C%d = C%d + 4" % (i, i), "   End If"]
        elif k == "array":
            t, n = c["type"], c["n"]
            total = "Single" if is_real_type(t) else "Integer"
            decls += ["Dim %s As %s" % (r, total), "Dim %s As %s" % (f, t), "Dim E%d As %s" % (i, t)]
            own += ["Dim Q%d(%d) As %s" % (i, n, t), "Dim I%d As Short" % i]
            main += ["   For I%d = 0 To %d" % (i, n - 1),
                     "      Q%d(I%d) = %s + I%d * %s" % (i, i, literal_text(c["first"]), i, literal_text(c["step"])),
                     "   Next", "   %s = 0" % r, "   I%d = 0" % i, "   While I%d < %d" % (i, n),
                     "      %s = %s + Q%d(I%d)" % (r, r, i, i), "      I%d = I%d + 1" % (i, i), "   End While",
                     "   %s = Q%d(%d)" % (f, i, c["at"]), "   I%d = %d" % (i, c["at"]),
                     "   E%d = Q%d(I%d)" % (i, i, i)]
        elif k == "wrap":
            decls += ["Dim %s As %s" % (r, c["type"])]
            value = c["var"] if c["conv"] is None else "%s(%s)" % (c["conv"], c["var"])
            main.append("   %s = %s" % (r, value))
        elif k == "cstr":
            decls += ["Dim %s As String(16)" % r, "Dim %s As String(16)" % f]
            if "bool" in c:
                arg, folded = c["bool"], value_text("Boolean", env[c["bool"]][1])
            else:
                arg, folded = render(c["expr"], env), render(c["expr"], env, True)
            main += ["   %s = CStr(%s)" % (r, arg), "   %s = CStr(%s)" % (f, folded)]
        elif k == "strto":
            # A String(1) would hold no character: it is refused ("String bounds too small").
            own.append("Dim S%d As String(%d)" % (i, max(2, len(c["text"]) + 1)))
            main.append('   S%d = "%s"' % (i, c["text"]))
            if c["conv"] == "CBool":
                decls += ["Dim %s As Byte" % r, "Dim %s As Byte" % f]
                for target, arg in ((r, "S%d" % i), (f, '"%s"' % c["text"])):
                    main += ["   If CBool(%s) Then" % arg, "      %s = 1" % target, "   Else",
                             "      %s = 2" % target, "   End If"]
            else:
                t = CONVERSIONS[c["conv"]]
                decls += ["Dim %s As %s" % (r, t), "Dim %s As %s" % (f, t)]
                main += ["   %s = %s(S%d)" % (r, c["conv"], i), '   %s = %s("%s")' % (f, c["conv"], c["text"])]
        elif k == "char":
            decls += ["Dim %s As Byte" % r, "Dim %s As Byte" % f, "Dim C%d As Byte" % i]
            own += ["Dim H%d As Char" % i, "Dim H%df As Char" % i]
            against = '"%s"' % chr(c["against"])
            main += ["   H%d = CChar(%s)" % (i, render(c["expr"], env)), "   %s = CByte(H%d)" % (r, i),
                     "   H%df = CChar(%s)" % (i, render(c["expr"], env, True)), "   %s = CByte(H%df)" % (f, i),
                     "   C%d = 0" % i, "   If H%d = %s Then" % (i, against), "      C%d = C%d + 1" % (i, i),
                     "   End If", "   If H%d < %s Then" % (i, against), "      C%d = C%d + 2" % (i, i), "   End If"]
    return "\r\n".join(lines + decls + procs + ["Sub Main()"] + local_decls + main + ["End Sub", ""])


def result_names(program):
    """The result variables of each check: (name, kind) with kind "ord", "real" or "str"."""
    out = []
    for i, c in enumerate(program["checks"]):
        k = c["kind"]
        if k == "expr":
            kind = "real" if is_real_type(c["type"]) else "ord"
            out.append([("R%d" % i, kind), ("F%d" % i, kind)])
        elif k in ("if", "bool", "call"):
            out.append([("R%d" % i, "ord"), ("F%d" % i, "ord")])
        elif k in ("select", "wrap"):
            out.append([("R%d" % i, "ord")])
        elif k in ("for", "loop"):
            out.append([("R%d" % i, "ord"), ("N%d" % i, "ord")])
        elif k == "array":
            kind = "real" if is_real_type(c["type"]) else "ord"
            out.append([("R%d" % i, kind), ("F%d" % i, kind), ("E%d" % i, kind)])
        elif k == "char":
            out.append([("R%d" % i, "ord"), ("F%d" % i, "ord"), ("C%d" % i, "ord")])
        elif k == "bounded":
            out.append(bounded_string_results(i))
        elif k == "cstr":
            out.append([("R%d" % i, "str"), ("F%d" % i, "str")])
        elif k == "strto":
            kind = "real" if c["conv"] in ("CSng", "CDbl") else "ord"
            out.append([("R%d" % i, kind), ("F%d" % i, kind)])
        else:
            out.append([("R%d" % i, "str"), ("C%d" % i, "ord")])
    return out


def expected_values(c):
    k = c["kind"]
    if k in ("expr", "if", "bool", "cstr", "strto"):
        return [c["expected"], c["expected"]]
    if k in ("select", "wrap"):
        return [c["expected"]]
    if k in ("for", "loop"):
        return [c["expected"], c["count"]]
    if k == "call":
        return [c["expected"], c["expected_ref"]]
    if k == "bounded":
        return bounded_string_expected(c)
    if k == "array":
        return [c["expected"], c["element"], c["element"]]
    if k == "char":
        return [c["expected"], c["expected"], c["flags"]]
    if k == "join":
        return [c["expected"], 1 + (2 if c["other"] != c["expected"] else 0)]
    return [c["expected"], 3]


# ---- the roads ----------------------------------------------------------------------------------


def run(args, cwd, timeout=60):
    try:
        p = subprocess.run(args, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, timeout=timeout)
        return p.returncode, p.stdout.decode("latin-1")
    except subprocess.TimeoutExpired:
        return -1, "timed out"


GPSIM_SCRIPT_END = "difftest script ends here"


def run_gpsim(script, cwd, timeout):
    """Runs a gpsim script; (finished, output). gpsim's "quit" spends about 90 us per program word
    taking the registers' names out of its symbol table (half a second for a large image), so the
    script ends by printing a marker and gpsim is stopped once it has arrived; "quit" stays last."""
    with open(os.path.join(cwd, "run.stc"), "w") as f:
        f.write("\n".join(script + ['symbol difftest_end="%s"' % GPSIM_SCRIPT_END, "difftest_end", "quit"]) + "\n")
    p = subprocess.Popen(["gpsim", "-i", "-S", "disable", "-c", "run.stc"], cwd=cwd, stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    timer = threading.Timer(timeout, p.kill)
    timer.start()
    lines = []
    finished = False
    try:
        for raw in p.stdout:
            line = raw.decode("latin-1")
            if line.rstrip("\r\n").endswith(GPSIM_SCRIPT_END):
                finished = True
                break
            lines.append(line)
    finally:
        timer.cancel()
        p.kill()
        p.wait()
        p.stdout.close()
    return finished, "".join(lines)


VAR_NAME = re.compile(r"^([A-Za-z]\w*)_M\d+_([USF])(\d+)$")


def decode(raw, letter, bits, kind, road):
    """A variable's value from its bytes (little-endian)."""
    if kind == "str":
        text = bytes(raw).split(b"\0")[0]
        return text.decode("latin-1")
    n = int.from_bytes(bytes(raw), "little")
    if letter == "F" or kind == "real":
        if bits == 64 and len(raw) == 8:
            return struct.unpack("<d", n.to_bytes(8, "little"))[0]
        if road == "c32/microchip":
            # The microchip format of the 32-bit road: the exponent in the top byte, the sign in
            # bit 7 of the byte below it.
            e = n >> 24
            if e == 0:
                return 0.0
            n = (((n >> 23) & 1) << 31) | (e << 23) | (n & 0x7FFFFF)
        elif road == "pic18":
            # The 8-bit road's format: the exponent in the first byte, then the sign and the
            # mantissa from its top bits down; exponent 0 is zero, of either sign.
            b = bytes(raw)
            if b[0] == 0:
                return -0.0 if b[1] & 0x80 else 0.0
            n = ((b[1] >> 7) << 31) | (b[0] << 23) | ((b[1] & 0x7F) << 16) | (b[2] << 8) | b[3]
        return struct.unpack("<f", n.to_bytes(4, "little"))[0]
    if letter == "S" and n >= 1 << (bits - 1):
        n -= 1 << bits
    return n


FP_MODES = ("native", "microchip", "ieee")


def mode_kit(kit, folder, fp):
    """A kit folder whose 32-bit toolsuite runs in the real format `fp`: the compiler copied (it
    finds its kit beside itself), everything else linked, and the toolsuite's setting."""
    os.makedirs(os.path.join(folder, "bin", "dodevurer", "Corvane 32"), exist_ok=True)
    shutil.copy2(os.path.join(kit, "Corvane"), os.path.join(folder, "Corvane"))
    for name in os.listdir(kit):
        if name not in ("Corvane", "bin"):
            os.symlink(os.path.join(kit, name), os.path.join(folder, name))
    for name in os.listdir(os.path.join(kit, "bin", "dodevurer")):
        os.symlink(os.path.join(kit, "bin", "dodevurer", name), os.path.join(folder, "bin", "dodevurer", name))
    with open(os.path.join(folder, "bin", "dodevurer", "Corvane 32", "dodevurer.ini"), "w", newline="") as f:
        f.write("[Corvane 32]\r\nFP=%s\r\n" % fp)
    return folder


class Roads:
    def __init__(self, kit, work):
        self.kit = kit
        self.kits = {"native": kit}
        for fp in FP_MODES[1:]:
            self.kits[fp] = mode_kit(kit, os.path.join(work, "kit-" + fp), fp)

    def compile(self, folder, text, road, fp="native"):
        name = "p18" if road == "pic18" else "p32"
        with open(os.path.join(folder, name + ".bas"), "w", newline="") as f:
            f.write(text)
        suite = "Corvane 8" if road == "pic18" else "Corvane 32"
        kit = self.kit if road == "pic18" else self.kits[fp]
        rc, out = run([os.path.join(kit, "Corvane"), name + ".bas", "-t" + suite], folder, 120)
        return name, rc, out

    def pic18(self, folder, text, results):
        name, rc, out = self.compile(folder, text, "pic18")
        asm_path = os.path.join(folder, name + ".asm")
        hex_path = os.path.join(folder, name + ".hex")
        if not os.path.exists(hex_path) or not os.path.exists(asm_path):
            return None, "compile: " + first_error(out)
        asm = open(asm_path, encoding="latin-1").read()
        symbols = {}
        for line in asm.splitlines():
            m = re.match(r"^(\w+)\s+equ\s+(\d+)\s*$", line)
            if m:
                symbols[m.group(1)] = int(m.group(2))
        listing = open(os.path.join(folder, name + ".lst"), encoding="latin-1").read()
        halt = None
        in_table = False
        for line in listing.splitlines():
            if line.startswith("SYMBOL TABLE"):
                in_table = True
            f = line.split()
            if in_table and len(f) == 2 and f[0] == "QBGLB2":
                halt = int(f[1], 16)
                break
        if halt is None:
            return None, "no halt label"
        places = self.places(symbols, results, lambda n: n)
        reads = []
        for name_, (addr, size, *_rest) in places.items():
            reads += ["reg(%d)" % (addr + b) for b in range(size)]
        script = ["load p18f26k22 " + hex_path, "break e 0x%x" % halt, "break c 40000000", "run"] + reads
        _finished, out = run_gpsim(script, folder, 120)
        if "Hit a Breakpoint" not in out and "line_%04x" % halt not in out.lower():
            return None, "the chip did not reach the end"
        regs = {}
        for m in re.finditer(r"REG([0-9A-Fa-f]+)\[[^\]]*\]\s*=\s*\$([0-9A-Fa-f]+)", out):
            regs[int(m.group(1), 16)] = int(m.group(2), 16)
        return self.values(places, results, lambda a: regs.get(a, 0), "pic18"), None

    def places(self, symbols, results, key):
        """name -> (address, size in bytes, letter, bits) for every result variable."""
        by_name = {}
        for sym, addr in symbols.items():
            m = VAR_NAME.match(sym)
            # An address taken as another type gives the variable a second, narrower name.
            if m and (m.group(1) not in by_name or by_name[m.group(1)][2] < int(m.group(3))):
                by_name[m.group(1)] = (addr, m.group(2), int(m.group(3)), sym)
        out = {}
        for group in results:
            for n, kind in group:
                if n not in by_name:
                    continue
                addr, letter, bits, _ = by_name[n]
                size = 24 if kind == "str" else max(1, bits // 8)
                out[n] = (addr, size, letter, bits)
        return out

    def values(self, places, results, read, road):
        vals = []
        for group in results:
            row = []
            for n, kind in group:
                if n not in places:
                    row.append("?")
                    continue
                addr, size, letter, bits = places[n]
                row.append(decode([read(addr + b) for b in range(size)], letter, bits, kind, road))
            vals.append(row)
        return vals

    def c32(self, folder, text, results, fp):
        name, rc, out = self.compile(folder, text, "c32", fp)
        c_path = os.path.join(folder, name + ".c")
        if not os.path.exists(c_path):
            return None, "compile: " + first_error(out)
        source = open(c_path, encoding="latin-1").read()
        symbols = {}
        for m in re.finditer(r'asm\("(\w+)\s*=\s*(?:(\w+) \+ )?0x([0-9A-Fa-f]+);"\)', source):
            v = int(m.group(3), 16)
            if m.group(2):
                v += symbols.get(m.group(2), 0)
            symbols[m.group(1)] = v
        if "SYSTEM_RAM" not in symbols or "USER_RAM_END" not in symbols:
            return None, "no RAM lines in the C file"
        host = os.path.join(SOURCE, "tests", "support", "host32")
        rc, out = run(["gcc", "-m32", "-mlong-double-64", "-msse2", "-mfpmath=sse", "-ffreestanding", "-fno-pic",
                       "-fno-pie", "-O1", "-Wno-unknown-pragmas", "-Wno-overflow", "-Wno-unused-label",
                       "-DCV_HOST_RAM_END=0x%Xu" % symbols["USER_RAM_END"], "-I" + host, "-nostdlib", "-static",
                       "-no-pie", "-o", "prog", name + ".c", os.path.join(host, "host32.c"),
                       os.path.join(SOURCE, "dodevurer", "toolchain32", "runtime", "int64.c")], folder, 120)
        if rc != 0:
            return None, "host build: " + first_error(out)
        rc, out = run([os.path.join(folder, "prog")], folder, 30)
        ram = None
        for line in out.splitlines():
            if line.startswith("RAM "):
                ram = bytes.fromhex(line[4:].strip())
        if rc != 0 or ram is None:
            return None, "host run: exit %d" % rc
        base = symbols["SYSTEM_RAM"]
        places = self.places(symbols, results, lambda n: n)
        road = "c32/" + fp
        if fp != "native":
            # In the real formats a Double is the 32 bits of the format (its name says 64).
            places = {n: (a, 4 if letter == "F" else size, letter, bits) for n, (a, size, letter, bits) in places.items()}
        return self.values(places, results, lambda a: ram[a - base] if 0 <= a - base < len(ram) else 0, road), None


def first_error(text):
    for line in text.splitlines():
        if re.search(r"error|Error|ERROR", line):
            return re.sub(r"/\S*/", "", line.strip())
    lines = [l for l in text.splitlines() if l.strip()]
    return lines[-1].strip() if lines else "no output"


def same(a, b):
    if isinstance(a, float) or isinstance(b, float):
        try:
            return float(a) == float(b)
        except (TypeError, ValueError):
            return False
    return a == b


def judge(program, roads, folder):
    """Runs a program on both roads; returns (faults, note). A fault is
    (check index, folded, pic18, c32, expected) with the values as texts."""
    results = result_names(program)
    out = {}
    for road in ("pic18", "c32"):
        sub = os.path.join(folder, road)
        os.makedirs(sub, exist_ok=True)
        text = render_program(program, road)
        if road == "pic18":
            vals, err = roads.pic18(sub, text, results)
        else:
            vals, err = roads.c32(sub, text, results, program["fp"])
        out[road] = (vals, err)
    faults = []
    for road in ("pic18", "c32"):
        if out[road][1]:
            return [(-1, "-", out["pic18"][1] or "ok", out["c32"][1] or "ok", "it builds and runs")], out
    for i, c in enumerate(program["checks"]):
        want = expected_values(c)
        p, h = out["pic18"][0][i], out["c32"][0][i]
        if all(same(x, y) for x, y in zip(p, want)) and all(same(x, y) for x, y in zip(h, want)):
            continue
        has_fold = c["kind"] in ("expr", "if", "bool", "cstr", "strto")
        if has_fold:
            folded = show(p[1]) if same(p[1], h[1]) else show(p[1]) + "|" + show(h[1])
            faults.append((i, folded, show(p[0]), show(h[0]), show(want[0])))
        else:
            faults.append((i, "-", "/".join(show(x) for x in p), "/".join(show(x) for x in h),
                           "/".join(show(x) for x in want)))
    return faults, out


def show(v):
    if isinstance(v, str) and v != "?":
        return '"' + v + '"'
    return str(v)


# ---- the shrinker -------------------------------------------------------------------------------


def simpler(e, env):
    """Smaller expressions to try in place of e: its operands, literals of its value."""
    k = e[0]
    if k == "bin":
        yield e[2]
        yield e[3]
        for a in simpler(e[2], env):
            yield ("bin", e[1], a, e[3])
        for b in simpler(e[3], env):
            yield ("bin", e[1], e[2], b)
    elif k in ("neg", "not"):
        if k == "neg":
            yield e[1]
        for a in simpler(e[1], env):
            if k == "neg" or a[0] == "var" or a[0] == "conv" and a[1] not in ("CSng", "CDbl"):
                yield (k, a)
    elif k == "conv":
        yield e[2]
        for a in simpler(e[2], env):
            yield ("conv", e[1], a)


def rebuild_check(c, key, e, env):
    c2 = dict(c)
    c2[key] = e
    try:
        if c["kind"] == "expr":
            v = evaluate(e, env)
            c2["expected"] = v
            if isinstance(v, float) != is_real_type(c["type"]):
                return None
            if not isinstance(v, float) and not type_range(c["type"])[0] <= v <= type_range(c["type"])[1]:
                return None
        elif c["kind"] == "if":
            va, vb = operand_value(c2["left"], env), operand_value(c2["right"], env)
            op = c["op"]
            truth = {"=": va == vb, "<>": va != vb, "<": va < vb, ">": va > vb, "<=": va <= vb,
                     ">=": va >= vb}[op]
            c2["expected"] = 1 if truth else 2
        elif c["kind"] == "cstr":
            c2["expected"] = number_text(evaluate(e, env))
        elif c["kind"] == "select":
            v = evaluate(e, env)
            c2["expected"] = c["cases"].index(v) + 1 if v in c["cases"] else 9
        render(e, env, True)
    except Invalid:
        return None
    return c2


def signature(faults):
    """What a failing build or run says, without its paths and line numbers."""
    if not faults or faults[0][0] >= 0:
        return None
    return [re.sub(r"\d+", "N", text) for text in faults[0][2:4]]


def shrink(program, index, roads, folder, budget=60):
    """The smallest program found that still shows the fault of check `index` (-1: the build or
    run failure of the whole program)."""
    env = program["env"]
    tries = [0]
    first, _ = judge(program, roads, os.path.join(folder, "shrink0"))
    wanted = signature(first)

    def fails(p):
        tries[0] += 1
        where = os.path.join(folder, "shrink%d" % tries[0])
        faults, _ = judge(p, roads, where)
        shutil.rmtree(where, ignore_errors=True)
        if wanted is not None:
            return signature(faults) == wanted
        return any(f[0] >= 0 for f in faults)

    if index >= 0:
        current = dict(program, checks=[program["checks"][index]])
        if not fails(current):
            return program
    else:
        # Drop checks one by one while the build still fails alike.
        current = program
        i = 0
        while i < len(current["checks"]) and tries[0] < budget:
            p2 = dict(current, checks=current["checks"][:i] + current["checks"][i + 1:])
            if p2["checks"] and fails(p2):
                current = p2
            else:
                i += 1
    changed = True
    while changed and tries[0] < budget:
        changed = False
        for ci, c in enumerate(current["checks"]):
            for key in ("expr", "left", "right"):
                if key not in c:
                    continue
                for e in simpler(c[key], env):
                    if tries[0] >= budget:
                        break
                    c2 = rebuild_check(c, key, e, env)
                    if c2 is None:
                        continue
                    p2 = dict(current, checks=current["checks"][:ci] + [c2] + current["checks"][ci + 1:])
                    if fails(p2):
                        current, c, changed = p2, c2, True
                        break
                if changed:
                    break
            if changed:
                break
    return current


# ---- the command --------------------------------------------------------------------------------


def main():
    ap = argparse.ArgumentParser(description="runs random programs on the three roads and compares them")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--count", type=int, default=20)
    ap.add_argument("--keep", default=None,
                    help="keep every program, and the shrunk ones, in DIR (else the failing ones in ./difftest-failures)")
    ap.add_argument("--jobs", type=int, default=min(4, len(os.sched_getaffinity(0))))
    ap.add_argument("--kit", default=os.environ.get("CORVANE_KIT", os.path.join(SOURCE, "build", "kit")))
    a = ap.parse_args()
    if not os.path.exists(os.path.join(a.kit, "Corvane")):
        print("difftest: no compiler in %s (build the kit first)" % a.kit, file=sys.stderr)
        return 2
    for tool in ("gpsim", "gcc"):
        if shutil.which(tool) is None:
            print("difftest: %s is not installed" % tool, file=sys.stderr)
            return 2
    keep_all = a.keep is not None
    # Without --keep only the programs that disagree are kept, with their shrunk forms.
    keep = os.path.abspath(a.keep if keep_all else "difftest-failures")
    work = tempfile.mkdtemp(prefix="difftest.")
    roads = Roads(os.path.abspath(a.kit), work)
    disagreements = 0
    try:
        jobs = [(a.seed, i, roads, keep, work) for i in range(a.count)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
            for lines in pool.map(one_wrapper(keep_all), jobs):
                for line in lines:
                    print(line, flush=True)
                disagreements += len(lines)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("difftest: %d programs, %d disagreements" % (a.count, disagreements))
    return 0 if disagreements == 0 else 1


def one_wrapper(keep_all):
    def call(job):
        seed, index, roads, keep, work = job
        program = generate("%d.%d" % (seed, index))
        folder = os.path.join(work, "p%d" % index)
        os.makedirs(folder, exist_ok=True)
        faults, _ = judge(program, roads, folder)
        lines = []
        base = os.path.join(keep, "prog-%d-%d.bas" % (seed, index))
        if keep_all or faults:
            os.makedirs(keep, exist_ok=True)
            with open(base, "w", newline="") as f:
                f.write(render_program(program, "pic18"))
        for (i, folded, p18, c32, want) in faults:
            small = shrink(program, i, roads, folder)
            path = os.path.join(keep, "prog-%d-%d-%s.bas" % (seed, index, "check%d" % i if i >= 0 else "build"))
            with open(path, "w", newline="") as f:
                f.write(render_program(small, "pic18"))
            what = "check %d" % i if i >= 0 else "build"
            lines.append("seed %d.%d %s %s: folded %s, pic18 %s, c32/%s %s (expected %s)"
                         % (seed, index, path, what, folded, p18, program["fp"], c32, want))
            if i < 0:
                break
        shutil.rmtree(folder, ignore_errors=True)
        return lines
    return call


if __name__ == "__main__":
    sys.exit(main())
