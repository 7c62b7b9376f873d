// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "formula/readings.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace formula::reading {

int SymbolIndex(std::string_view Symbol) {
    if (Symbol == "D")
        return Deuterium;
    if (Symbol == "T")
        return Tritium;
    return ElementOf(Symbol);
}

std::string SymbolName(int Index) {
    if (Index == Deuterium)
        return "D";
    if (Index == Tritium)
        return "T";
    if (Index >= FirstIsotope)
        return IsotopeLabel(IsotopeTable()[static_cast<std::size_t>(Index - FirstIsotope)]);
    return std::string(ElementSymbols[static_cast<std::size_t>(Index)]);
}

std::string_view SymbolAt(std::string_view Text) {
    if (Text.empty() || !IsUpper(Text[0]))
        return {};
    if (Text.size() >= 2 && IsLower(Text[1]) && ElementOf(Text.substr(0, 2)) != 0)
        return Text.substr(0, 2);
    return Text.substr(0, 1);
}

std::optional<TLabel> LabelAt(std::string_view Text) {
    // "^13C" or "[13C]": the mass number, the element's symbol, and the "]" that closes it.
    if (Text.size() < 3 || (Text[0] != '^' && Text[0] != '['))
        return std::nullopt;
    std::size_t i = 1;
    int MassNumber = 0;
    for (; i < Text.size() && IsDigit(Text[i]) && MassNumber < 1000; ++i)
        MassNumber = MassNumber * 10 + (Text[i] - '0');
    if (i == 1)
        return std::nullopt;
    const std::string_view Symbol = SymbolAt(Text.substr(i));
    if (Symbol.empty() || ElementOf(Symbol) == 0)
        return std::nullopt;
    i += Symbol.size();
    if (Text[0] == '[') {
        if (i == Text.size() || Text[i] != ']')
            return std::nullopt;
        ++i;
    } else if (i < Text.size() && IsLower(Text[i])) {
        return std::nullopt;
    }
    TLabel Label;
    Label.Length = i;
    if (Symbol == "H" && (MassNumber == 2 || MassNumber == 3)) {
        Label.Index = MassNumber == 2 ? Deuterium : Tritium;
        Label.What = MassNumber == 2 ? "deuterium, D" : "tritium, T";
        return Label;
    }
    const auto Isotopes = IsotopeTable();
    for (std::size_t k = 0; k < Isotopes.size(); ++k) {
        if (Isotopes[k].Element == Symbol && Isotopes[k].MassNumber == MassNumber) {
            Label.Index = FirstIsotope + static_cast<int>(k);
            Label.What = std::string(ElementName(Symbol)) + "-" + std::to_string(MassNumber) +
                         ", " + IsotopeLabel(Isotopes[k]);
        }
    }
    return Label;
}

std::size_t OxidationStateAt(std::string_view Text) {
    static constexpr std::string_view Numerals[] = {"(VIII)", "(VII)", "(III)", "(II)",
                                                    "(IV)",   "(VI)",  "(I)",   "(V)"};
    for (const std::string_view Numeral : Numerals)
        if (Text.starts_with(Numeral) &&
            (Text.size() == Numeral.size() || !IsDigit(Text[Numeral.size()])))
            return Numeral.size();
    return 0;
}

bool CouldBeMassNumber(std::int64_t Count, std::string_view Symbol) {
    const int Index = SymbolIndex(Symbol);
    if (Count < 6 || Index == 0)
        return false;
    const double Weight = Index == Deuterium ? DeuteriumMass
                          : Index == Tritium ? TritiumMass
                                             : AtomicWeights[static_cast<std::size_t>(Index)];
    return std::llabs(Count - std::llround(Weight)) <= 3;
}

std::string CaseSlip(std::string_view Text) {
    struct TSlip {
        std::string_view Typed, Second, Element, Symbol;
    };
    static constexpr TSlip Slips[] = {
        {"CU", "uranium", "copper", "Cu"}, {"NI", "iodine", "nickel", "Ni"},
        {"SI", "iodine", "silicon", "Si"}, {"SN", "nitrogen", "tin", "Sn"},
        {"PB", "boron", "lead", "Pb"},     {"BI", "iodine", "bismuth", "Bi"},
    };
    // One pass: a lower-case letter anywhere means the capitals were meant as typed.
    bool Found[std::size(Slips)] = {};
    bool Any = false;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (IsLower(Text[i]))
            return {};
        if (i + 1 < Text.size() && IsCaseSlip(Text[i], Text[i + 1]))
            for (std::size_t k = 0; k < std::size(Slips); ++k)
                if (Text[i] == Slips[k].Typed[0] && Text[i + 1] == Slips[k].Typed[1])
                    Any = Found[k] = true;
    }
    if (!Any)
        return {};
    std::string Seconds;
    std::string Meant;
    for (std::size_t k = 0; k < std::size(Slips); ++k) {
        const TSlip& Slip = Slips[k];
        if (!Found[k])
            continue;
        if (Seconds.find(Slip.Second) == std::string::npos)
            Seconds += (Seconds.empty() ? "" : ", ") + std::string(Slip.Second);
        Meant += (Meant.empty() ? "" : ", ") + std::string(Slip.Element) + " is " +
                 std::string(Slip.Symbol);
    }
    if (Meant.empty())
        return {};
    // What was weighed, symbol by symbol as typed: "C, U, S, O4".
    std::string Read;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (!IsUpper(Text[i]))
            continue;
        std::size_t Stop = i + 1;
        while (Stop < Text.size() && IsDigit(Text[Stop]))
            ++Stop;
        Read += (Read.empty() ? "" : ", ") + std::string(Text.substr(i, Stop - i));
    }
    return "read as " + Read + " (" + Seconds + "); " + Meant;
}

} // namespace formula::reading
