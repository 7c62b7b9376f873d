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
///
/// The weights are IUPAC's standard atomic weights: CIAAW, Standard atomic weights of the
/// elements 2021 (Prohaska et al., Pure Appl. Chem. 94 (2022) 573-600), with the CIAAW 2024
/// revisions of Gd, Lu and Zr. Where CIAAW gives an interval (H, Li, B, C, N, O, Mg, Si, S, Cl,
/// Ar, Br, Tl, Pb) the weight is IUPAC's conventional value. Elements with no standard atomic
/// weight (Tc, Pm, Po to Ac, Np to Mt) keep the mass of a long-lived isotope.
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
    0.0,      1.008,        4.002602, 6.94,        9.0121831, 10.81,      12.011,   14.007,
    15.999,   18.998403162, 20.1797,  22.98976928, 24.305,    26.9815384, 28.085,   30.973761998,
    32.06,    35.45,        39.95,    39.0983,     40.078,    44.955907,  47.867,   50.9415,
    51.9961,  54.938043,    55.845,   58.933194,   58.6934,   63.546,     65.38,    69.723,
    72.630,   74.921595,    78.971,   79.904,      83.798,    85.4678,    87.62,    88.905838,
    91.222,   92.90637,     95.95,    97.9072,     101.07,    102.90549,  106.42,   107.8682,
    112.414,  114.818,      118.710,  121.760,     127.60,    126.90447,  131.293,  132.90545196,
    137.327,  138.90547,    140.116,  140.90766,   144.242,   144.9127,   150.36,   151.964,
    157.249,  158.925354,   162.500,  164.930329,  167.259,   168.934219, 173.045,  174.96669,
    178.486,  180.94788,    183.84,   186.207,     190.23,    192.217,    195.084,  196.966570,
    200.592,  204.38,       207.2,    208.98040,   208.9824,  209.9871,   222.0176, 223.0197,
    226.0254, 227.0277,     232.0377, 231.03588,   238.02891, 237.0482,   244.0642, 243.0614,
    247.0704, 247.0703,     251.0796, 252.083,     257.0951,  258.0984,   259.101,  262.1097,
    261.1088, 262.1141,     266.1219, 264.12,      277.0,     268.1388,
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

/// Relative atomic masses of deuterium (2H) and tritium (3H), from the atomic mass evaluation
/// AME 2020. A formula may name them D and T; they are no elements of the table.
inline constexpr double DeuteriumMass = 2.014101777844;
inline constexpr double TritiumMass = 3.01604928132;

/// The weight of a symbol that a formula may hold: AtomicWeight for an element, the mass of D
/// or T for those two, the mass of the isotope for a label of the isotope table ("[13C]"), 0.0
/// for any other.
double SymbolWeight(std::string_view Symbol);

} // namespace formula
