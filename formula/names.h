// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace formula {

/// Where a name is read.
enum class TNameKind {
    Compound, ///< an acronym of a whole compound: a whole text or part, spelt exactly ("THF")
    Name,     ///< the name of a whole compound: a whole text or part, in any case ("water")
    Group,    ///< a group, read wherever a formula holds it ("Me", "TMS")
    Ligand,   ///< a ligand, read wherever a formula holds it ("py", "dppf")
};

/// A row of the table of names: what is typed, the formula it stands for, what it is.
struct TName {
    std::string_view Text;
    std::string_view Formula;
    std::string_view What;
    TNameKind Kind;
};

/// Every row of the table of names, in its order.
std::span<const TName> NameTable();

/// The longest group or ligand that `Text` begins with and that no lower-case letter follows
/// ("TMSCl" begins with TMS, "Mes" is mesityl and not Me and an "s"); nullptr when there is none.
const TName* GroupAt(std::string_view Text);

/// The longest group named by an acronym ("TBS") that `Text` begins with, whatever follows it;
/// nullptr when there is none.
const TName* AcronymGroupAt(std::string_view Text);

/// The group or ligand named exactly `Name`; nullptr when there is none.
const TName* FindGroup(std::string_view Name);

/// The compound that `Text` spells whole: an acronym exactly as written ("nbs" is not NBS), a
/// name in any case of its ASCII letters ("Water"); nullptr when it spells none.
const TName* FindCompound(std::string_view Text);

/// An isotope label read in formulas besides D and T: the element, its mass number and the
/// relative atomic mass of that isotope.
struct TIsotope {
    std::string_view Element;
    int MassNumber;
    double Mass;
};

/// Every isotope label besides D and T, in the order of its table.
std::span<const TIsotope> IsotopeTable();

/// The label of an isotope as a formula writes it: "[13C]".
std::string IsotopeLabel(const TIsotope& Isotope);

/// The isotope of a label written "[13C]"; nullptr for any other text.
const TIsotope* FindIsotopeLabel(std::string_view Label);

/// The English name of an element of the isotope table ("carbon"), or its symbol.
std::string_view ElementName(std::string_view Symbol);

} // namespace formula
