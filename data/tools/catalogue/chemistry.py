"""Molecular weights from chemical formulas (IUPAC 2021 standard atomic weights, abridged)."""

import re

ATOMIC_WEIGHT = {
    "H": 1.008, "B": 10.81, "C": 12.011, "N": 14.007, "O": 15.999, "F": 18.998, "Na": 22.990,
    "Mg": 24.305, "Al": 26.982, "Si": 28.085, "P": 30.974, "S": 32.06, "Cl": 35.45, "K": 39.098,
    "Ca": 40.078, "Mn": 54.938, "Fe": 55.845, "Co": 58.933, "Cu": 63.546, "Zn": 65.38,
    "Mo": 95.95,
}

_TOKEN = re.compile(r"([A-Z][a-z]?|\(|\)|\d+)")


def _parse(tokens, pos):
    counts = {}
    while pos < len(tokens) and tokens[pos] != ")":
        tok = tokens[pos]
        if tok == "(":
            inner, pos = _parse(tokens, pos + 1)
            pos += 1  # the closing bracket
            group = inner
        elif tok in ATOMIC_WEIGHT:
            group = {tok: 1}
            pos += 1
        else:
            raise ValueError(f"unexpected '{tok}'")
        factor = 1
        if pos < len(tokens) and tokens[pos].isdigit():
            factor = int(tokens[pos])
            pos += 1
        for element, n in group.items():
            counts[element] = counts.get(element, 0) + n * factor
    return counts, pos


def element_counts(formula):
    """Counts atoms of a formula such as 'CuSO4.5H2O' or '(NH4)6Mo7O24.4H2O'."""
    total = {}
    for part in formula.split("."):
        m = re.match(r"^(\d+)(.*)$", part)
        factor, body = (int(m.group(1)), m.group(2)) if m else (1, part)
        tokens = _TOKEN.findall(body)
        if "".join(tokens) != body:
            raise ValueError(f"cannot read formula '{formula}'")
        counts, pos = _parse(tokens, 0)
        if pos != len(tokens):
            raise ValueError(f"unbalanced brackets in '{formula}'")
        for element, n in counts.items():
            total[element] = total.get(element, 0) + n * factor
    return total


def molecular_weight(formula):
    return sum(ATOMIC_WEIGHT[e] * n for e, n in element_counts(formula).items())


def mass_percent(formula, element):
    counts = element_counts(formula)
    return 100.0 * ATOMIC_WEIGHT[element] * counts.get(element, 0) / molecular_weight(formula)
