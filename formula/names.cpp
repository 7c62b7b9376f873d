// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "formula/names.h"

#include "formula/tables.h"
#include "formula/tsv.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

namespace formula {

namespace {

using namespace tsv;

// Parses the tables of names and isotopes into constexpr arrays while compiling and answers
// lookups over them. The names are then indexed twice by pointers to their rows: groups and
// ligands by first letter for prefix searches, compounds by length for whole-text searches.
// Lookups for a row return a pointer into these static arrays or nullptr, so callers own nothing.
constexpr TNameKind KindOf(std::string_view Kind) {
    if (Kind == "compound")
        return TNameKind::Compound;
    if (Kind == "name")
        return TNameKind::Name;
    if (Kind == "group")
        return TNameKind::Group;
    if (Kind == "ligand")
        return TNameKind::Ligand;
    throw "the table of names holds a kind that is no kind"; // stops the compiler
}

template <std::size_t N> constexpr std::array<TName, N> ReadNames(std::string_view Text) {
    std::array<TName, N> Names{};
    // `i` counts the rows kept, not the lines, and N has to be the number of lines that IsRow
    // accepts: one more would write past the array.
    for (std::size_t i = 0; !Text.empty();) {
        std::string_view Line = NextLine(Text);
        if (!IsRow(Line))
            continue;
        TName& Name = Names[i++];
        // Each NextField takes a column off the front of Line, so these statements must stay in
        // the order of the table's columns.
        Name.Text = NextField(Line);
        Name.Formula = NextField(Line);
        Name.What = NextField(Line);
        Name.Kind = KindOf(NextField(Line));
    }
    return Names;
}

template <std::size_t N> constexpr std::array<TIsotope, N> ReadIsotopes(std::string_view Text) {
    std::array<TIsotope, N> Isotopes{};
    for (std::size_t i = 0; !Text.empty();) {
        std::string_view Line = NextLine(Text);
        if (!IsRow(Line))
            continue;
        TIsotope& Isotope = Isotopes[i++];
        Isotope.Element = NextField(Line);
        Isotope.MassNumber = ReadWhole(NextField(Line));
        Isotope.Mass = ReadDecimal(NextField(Line));
    }
    return Isotopes;
}

// Static storage is needed here: Groups and Compounds keep addresses of these rows, which would
// otherwise be no constant expressions.
constexpr auto Names = ReadNames<RowCount(data::NamesTsv)>(data::NamesTsv);
constexpr auto Isotopes = ReadIsotopes<RowCount(data::IsotopesTsv)>(data::IsotopesTsv);

// Sorted by an order on row pointers, keeping the rows' own order where it does not tell them
// apart. An insertion sort: std::stable_sort is no constant expression.
template <std::size_t N, typename Before>
constexpr std::array<const TName*, N> SortedRows(TNameKind A, TNameKind B, Before Less) {
    // N must be CountOf the same two kinds. A larger N would leave null pointers for Less to
    // follow, a smaller one would overrun the array.
    std::array<const TName*, N> Sorted{};
    std::size_t i = 0;
    for (const TName& Name : Names)
        if (Name.Kind == A || Name.Kind == B)
            Sorted[i++] = &Name;
    // Less has to be strict: a row equal to the one before it then stops moving, which keeps the
    // table's order.
    for (std::size_t j = 1; j < Sorted.size(); ++j)
        for (std::size_t k = j; k > 0 && Less(Sorted[k], Sorted[k - 1]); --k)
            std::swap(Sorted[k - 1], Sorted[k]);
    return Sorted;
}

constexpr std::size_t CountOf(TNameKind A, TNameKind B) {
    std::size_t Count = 0;
    for (const TName& Name : Names)
        Count += Name.Kind == A || Name.Kind == B;
    return Count;
}

// The groups and ligands by their first letter, the longest first, so that the first that fits
// is the longest; `GroupsFrom[c]` is where those beginning with c begin.
constexpr auto Groups = SortedRows<CountOf(TNameKind::Group, TNameKind::Ligand)>(
    TNameKind::Group, TNameKind::Ligand, [](const TName* A, const TName* B) {
        // This compares plain char while GroupsFrom compares unsigned char. The two orders agree
        // for ASCII, so a group's text has to begin with an ASCII character.
        return A->Text[0] != B->Text[0] ? A->Text[0] < B->Text[0] : A->Text.size() > B->Text.size();
    });
constexpr auto GroupsFrom = [] {
    // One entry more than there are byte values, so that the end of a letter's range,
    // `GroupsFrom[c + 1]`, exists for byte 255 too. With the rows Bu, Mes, Me the entry for M is 1
    // and the one for N is 3, so M covers rows 1 and 2. A letter without groups gets two equal
    // entries, an empty range.
    std::array<std::size_t, 257> From{};
    for (std::size_t c = 0, i = 0; c <= 256; ++c) {
        while (i < Groups.size() && static_cast<unsigned char>(Groups[i]->Text[0]) < c)
            ++i;
        From[c] = i;
    }
    return From;
}();

// The compounds and names by the length of their text.
constexpr auto Compounds = SortedRows<CountOf(TNameKind::Compound, TNameKind::Name)>(
    TNameKind::Compound, TNameKind::Name,
    [](const TName* A, const TName* B) { return A->Text.size() < B->Text.size(); });

constexpr char LowerCase(char C) {
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

constexpr bool SameButCase(std::string_view A, std::string_view B) {
    if (A.size() != B.size())
        return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (LowerCase(A[i]) != LowerCase(B[i]))
            return false;
    return true;
}

} // namespace

std::span<const TName> NameTable() {
    return Names;
}

const TName* GroupAt(std::string_view Text) {
    if (Text.empty())
        return nullptr;
    const auto First = static_cast<unsigned char>(Text[0]);
    for (std::size_t i = GroupsFrom[First]; i < GroupsFrom[First + 1]; ++i) {
        const TName* Group = Groups[i];
        const std::size_t Length = Group->Text.size();
        // A group that fits but runs on in lower case is passed over and shorter ones are still
        // tried: in "Men" the n rules out Me.
        if (Text.starts_with(Group->Text) &&
            (Text.size() == Length || Text[Length] < 'a' || Text[Length] > 'z'))
            return Group;
    }
    return nullptr;
}

const TName* AcronymGroupAt(std::string_view Text) {
    if (Text.empty())
        return nullptr;
    const auto First = static_cast<unsigned char>(Text[0]);
    for (std::size_t i = GroupsFrom[First]; i < GroupsFrom[First + 1]; ++i) {
        const TName* Group = Groups[i];
        // Two capitals are required in place of GroupAt's look at the next letter. "TBSe" gives
        // TBS here, though GroupAt refuses it for the e, while Me or Ph is skipped even where it
        // fits. Ligands take part as well, since Groups holds both kinds.
        if (Text.starts_with(Group->Text) &&
            std::count_if(Group->Text.begin(), Group->Text.end(),
                          [](char C) { return C >= 'A' && C <= 'Z'; }) >= 2)
            return Group;
    }
    return nullptr;
}

const TName* FindGroup(std::string_view Name) {
    for (const TName* Group : Groups)
        if (Group->Text == Name)
            return Group;
    return nullptr;
}

const TName* FindCompound(std::string_view Text) {
    // Narrows the search to rows as long as Text, which relies on Compounds being sorted by
    // length. equal_range calls the comparison with the length on either side, hence the choice by
    // the type of A.
    const auto Same = std::equal_range(
        Compounds.begin(), Compounds.end(), Text.size(), [](const auto& A, const auto& B) {
            if constexpr (std::is_same_v<std::decay_t<decltype(A)>, std::size_t>)
                return A < B->Text.size();
            else
                return A->Text.size() < B;
        });
    // Has to come before Text[0] is read.
    if (Text.empty())
        return nullptr;
    const char First = LowerCase(Text[0]);
    for (auto Name = Same.first; Name != Same.second; ++Name) {
        if (LowerCase((*Name)->Text[0]) != First) // most differ at once
            continue;
        // An acronym differing in case passes the first-letter test above and is turned down here.
        // Of several rows that match, the earliest in the table wins.
        if ((*Name)->Kind == TNameKind::Compound ? (*Name)->Text == Text
                                                 : SameButCase((*Name)->Text, Text))
            return *Name;
    }
    return nullptr;
}

std::span<const TIsotope> IsotopeTable() {
    return Isotopes;
}

std::string IsotopeLabel(const TIsotope& Isotope) {
    return "[" + std::to_string(Isotope.MassNumber) + std::string(Isotope.Element) + "]";
}

const TIsotope* FindIsotopeLabel(std::string_view Label) {
    // The shortest label, such as "[2H]", has four characters. This turns most other text away
    // before a label string is built for each isotope.
    if (Label.size() < 4 || Label.front() != '[')
        return nullptr;
    for (const TIsotope& Isotope : Isotopes)
        if (Label == IsotopeLabel(Isotope))
            return &Isotope;
    return nullptr;
}

std::string_view ElementName(std::string_view Symbol) {
    static constexpr std::pair<std::string_view, std::string_view> Known[] = {
        {"H", "hydrogen"}, {"C", "carbon"}, {"N", "nitrogen"}, {"O", "oxygen"}};
    for (const auto& [Element, Name] : Known)
        if (Element == Symbol)
            return Name;
    // A symbol outside the four comes back as the caller's own view, valid as long as the caller's
    // text is.
    return Symbol;
}

} // namespace formula
