// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once

#include <array>
#include <string_view>

namespace formula {

/// Number of elements in the table: hydrogen (1) to meitnerium (109).
inline constexpr int ElementCount = 109;

/// Element symbols (position 0 holds no element) and atomic weights in g/mol (position 0 weighs
/// 0.0), indexed by atomic number. Each weight is the double nearest to the decimal written.
inline constexpr std::array<std::string_view, ElementCount + 1> ElementSymbols = {
    "",   "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",
    "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga",
    "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag",
    "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu",
    "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au",
    "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U",  "Np", "Pu", "Am",
    "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf", "Db", "Sg", "Bh", "Hs", "Mt",
};

inline constexpr std::array<double, ElementCount + 1> AtomicWeights = {
    0.0,      1.007,    4.002,    6.941,    9.012,    10.811,   12.0107,  14.0067,  15.9994,
    18.998,   20.1797,  22.989,   24.305,   26.981,   28.0855,  30.973,   32.065,   35.453,
    39.948,   39.0983,  40.078,   44.955,   47.867,   50.9415,  51.9961,  54.938,   55.845,
    58.933,   58.6934,  63.546,   65.39,    69.723,   72.64,    74.921,   78.96,    79.904,
    83.8,     85.4678,  87.62,    88.905,   91.224,   92.906,   95.94,    97.9072,  101.07,
    102.905,  106.42,   107.8682, 112.411,  114.818,  118.71,   121.76,   127.6,    126.904,
    131.293,  132.905,  137.327,  138.9055, 140.116,  140.907,  144.24,   144.9127, 150.36,
    151.964,  157.25,   158.925,  162.5,    164.93,   167.259,  168.934,  173.04,   174.967,
    178.49,   180.9479, 183.84,   186.207,  190.23,   192.217,  195.078,  196.966,  200.59,
    204.3833, 207.2,    208.98,   208.9824, 209.9871, 222.0176, 223.0197, 226.0254, 227.0277,
    232.0381, 231.0359, 238.0508, 237.0482, 244.0642, 243.0614, 247.0704, 247.0703, 251.0796,
    252.083,  257.0951, 258.0984, 259.101,  262.1097, 261.1088, 262.1141, 266.1219, 264.12,
    277.0,    268.1388,
};

namespace detail {
constexpr bool ElementSymbolsAreDistinct() {
    for (int i = 1; i <= ElementCount; ++i)
        for (int j = i + 1; j <= ElementCount; ++j)
            if (ElementSymbols[i] == ElementSymbols[j])
                return false;
    return true;
}
} // namespace detail
static_assert(detail::ElementSymbolsAreDistinct(), "every symbol names one element");

/// Atomic number of the element whose symbol equals `Symbol` exactly (case matters, nothing is
/// trimmed), or 0 when no element bears it. FindElement("Co") == 27, FindElement("CO") == 0.
int FindElement(std::string_view Symbol);

/// Atomic weight of the element bearing `Symbol`, or 0.0 when no element bears it.
double AtomicWeight(std::string_view Symbol);

} // namespace formula
