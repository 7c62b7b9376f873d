// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "formula/notation.h"

#include "formula/elementtable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace formula {

namespace {

constexpr std::int64_t MaxCount = std::numeric_limits<std::int32_t>::max();

// Symbols that a reading weighs: the elements by atomic number, then deuterium and tritium.
constexpr int Deuterium = ElementCount + 1;
constexpr int Tritium = ElementCount + 2;
constexpr int SymbolCount = ElementCount + 3;

constexpr unsigned char MiddleDot = 0xB7;

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}
bool IsLower(char C) {
    return C >= 'a' && C <= 'z';
}
bool IsUpper(char C) {
    return C >= 'A' && C <= 'Z';
}
bool IsSign(char C) {
    return C == '+' || C == '-';
}
bool IsClosing(char C) {
    return C == ')' || C == ']' || C == '}';
}
// Blanks, the control characters and the no-break blank weigh nothing and are skipped.
bool IsBlank(char C) {
    const auto Code = static_cast<unsigned char>(C);
    return Code <= 32 || (Code >= 127 && Code <= 160);
}
bool IsSeparator(char C) {
    return static_cast<unsigned char>(C) == MiddleDot || C == '*' || C == '.';
}

// The atomic number of every symbol of one capital letter and at most one lower-case letter,
// looked up at once instead of by a scan of the table: [capital][0 or lower-case letter + 1].
using TSymbolIndex = std::array<std::array<std::uint8_t, 27>, 26>;
constexpr TSymbolIndex MakeSymbolIndex() {
    TSymbolIndex Index{};
    for (int i = 1; i <= ElementCount; ++i) {
        const std::string_view Symbol = ElementSymbols[i];
        Index[Symbol[0] - 'A'][Symbol.size() == 2 ? Symbol[1] - 'a' + 1 : 0] =
            static_cast<std::uint8_t>(i);
    }
    return Index;
}
constexpr TSymbolIndex ElementIndex = MakeSymbolIndex();

// FindElement for a symbol that is a capital letter and at most one lower-case letter.
int ElementOf(std::string_view Symbol) {
    return ElementIndex[Symbol[0] - 'A'][Symbol.size() == 2 ? Symbol[1] - 'a' + 1 : 0];
}

int SymbolIndex(std::string_view Symbol) {
    if (Symbol == "D")
        return Deuterium;
    if (Symbol == "T")
        return Tritium;
    return ElementOf(Symbol);
}

std::string_view SymbolName(int Index) {
    if (Index == Deuterium)
        return "D";
    if (Index == Tritium)
        return "T";
    return ElementSymbols[Index];
}

// The groups that an abbreviation stands for, as a substituent or a ligand.
struct TAbbreviation {
    std::string_view Name;
    std::string_view Formula;
};

constexpr TAbbreviation Abbreviations[] = {
    {"Me", "CH3"},      {"Et", "C2H5"},      {"Bu", "C4H9"},       {"Ph", "C6H5"},
    {"Bn", "C7H7"},     {"Bz", "C7H5O"},     {"Ts", "C7H7SO2"},    {"Ms", "CH3SO2"},
    {"Tf", "CF3SO2"},   {"Cy", "C6H11"},     {"Cp", "C5H5"},       {"Tr", "C19H15"},
    {"Ad", "C10H15"},   {"Boc", "C5H9O2"},   {"Cbz", "C8H7O2"},    {"Fmoc", "C15H11O2"},
    {"Mes", "C9H11"},   {"Tol", "C7H7"},     {"Piv", "C5H9O"},     {"py", "C5H5N"},
    {"bpy", "C10H8N2"}, {"phen", "C12H8N2"}, {"en", "C2H8N2"},     {"acac", "C5H7O2"},
    {"cod", "C8H12"},   {"dba", "C17H14O"},  {"dppe", "C26H24P2"}, {"dppf", "C34H28FeP2"},
    {"nPr", "C3H7"},    {"iPr", "C3H7"},     {"nBu", "C4H9"},      {"iBu", "C4H9"},
    {"sBu", "C4H9"},    {"tBu", "C4H9"},
};

const TAbbreviation* FindAbbreviation(std::string_view Name) {
    for (const TAbbreviation& Abbreviation : Abbreviations)
        if (Abbreviation.Name == Name)
            return &Abbreviation;
    return nullptr;
}

// One symbol of the text with its count (at most MaxCount), the positions of the token that
// gave it its count. Kept small: a long text holds many.
struct TEntry {
    std::uint8_t Symbol;
    std::uint32_t Count;
    std::uint32_t Begin;
    std::uint32_t End;
};

// A group whose closing bracket has not come yet: its first entry and its opening bracket.
struct TOpenGroup {
    char Closing;
    std::uint32_t First;
    std::uint32_t Position;
};

class TReader {
public:
    TReader(std::string_view Text, std::size_t MostUnread)
        : Text(Text), MostUnread(std::max<std::size_t>(MostUnread, 1)), End(ChargeStart()) {}

    TReading Read() {
        StartPart(0);
        for (std::size_t i = FirstAfterCount; i < End && !Full();)
            i = ReadToken(i);
        if (!Full())
            FinishPart(End, false);
        for (std::size_t i = 0; i < Open.size() && !Full(); ++i)
            Unread.push_back({Open[i].Position, Open[i].Position + 1, TUnreadKind::Symbol});
        Merge(0);

        TReading Reading;
        Reading.More = Full();
        std::stable_sort(Unread.begin(), Unread.end(),
                         [](const TUnread& A, const TUnread& B) { return A.Begin < B.Begin; });
        Reading.Unread = std::move(Unread);
        if (Reading.Unread.empty())
            for (const TEntry& Entry : Entries)
                if (Entry.Count != 0)
                    Reading.Elements.Add(std::string(SymbolName(Entry.Symbol)),
                                         static_cast<std::int32_t>(Entry.Count));
        return Reading;
    }

private:
    bool Full() const { return Unread.size() >= MostUnread; }

    // Where a charge at the end of the text begins (the text's end when there is none); the
    // charge weighs nothing. A sign right after a digit is a charge or a count that nobody can
    // tell apart: it is not read.
    std::size_t ChargeStart() {
        std::size_t Last = Text.size();
        while (Last > 0 && IsBlank(Text[Last - 1]))
            --Last;
        if (Last == 0)
            return 0;
        if (IsSign(Text[Last - 1])) {
            const std::size_t Sign = Last - 1;
            std::size_t Digits = Sign;
            while (Digits > 0 && IsDigit(Text[Digits - 1]))
                --Digits;
            if (Digits == 0)
                return Sign == 0 ? 0 : Last;
            const char Before = Text[Digits - 1];
            if (Before == '^' || IsBlank(Before))
                return Digits - 1;
            if (IsUpper(Before) || IsLower(Before) || IsClosing(Before)) {
                if (Digits == Sign)
                    return Sign;
                Unread.push_back({Sign, Sign + 1, TUnreadKind::ChargeAfterCount});
                return Sign;
            }
            return Last;
        }
        // A charge in parentheses: "(2-)", "(+)".
        if (Text[Last - 1] == ')' && Last >= 3 && IsSign(Text[Last - 2])) {
            std::size_t Open = Last - 2;
            while (Open > 0 && IsDigit(Text[Open - 1]))
                --Open;
            if (Open > 0 && Text[Open - 1] == '(')
                return Open - 1;
        }
        return Last;
    }

    void NotRead(std::size_t Begin, std::size_t Stop, TUnreadKind Kind = TUnreadKind::Symbol) {
        // Parts not read that touch are named as one: "2,4-DNP" names ",4-".
        if (Kind == TUnreadKind::Symbol && !Unread.empty() && Unread.back().End == Begin &&
            Unread.back().Kind == TUnreadKind::Symbol) {
            Unread.back().End = Stop;
            return;
        }
        Unread.push_back({Begin, Stop, Kind});
    }

    // Reads a digit run; gives its end. Its value is above MaxCount when it does not fit.
    std::size_t ReadDigits(std::size_t i, std::int64_t& Value) const {
        Value = 0;
        for (; i < End && IsDigit(Text[i]); ++i)
            Value = std::min(Value * 10 + (Text[i] - '0'), MaxCount + 1);
        return i;
    }

    std::size_t SkipBlanks(std::size_t i) const {
        while (i < End && IsBlank(Text[i]))
            ++i;
        return i;
    }

    void Add(int Symbol, std::int64_t Count, std::size_t Begin, std::size_t Stop) {
        Entries.push_back({static_cast<std::uint8_t>(Symbol), static_cast<std::uint32_t>(Count),
                           static_cast<std::uint32_t>(Begin), static_cast<std::uint32_t>(Stop)});
    }

    void AddFormula(std::string_view Formula, std::size_t Begin, std::size_t Stop) {
        while (!Formula.empty()) {
            const std::size_t Length = Formula.size() >= 2 && IsLower(Formula[1]) ? 2 : 1;
            const int Symbol = SymbolIndex(Formula.substr(0, Length));
            Formula.remove_prefix(Length);
            std::int64_t Count = 0;
            while (!Formula.empty() && IsDigit(Formula.front())) {
                Count = Count * 10 + (Formula.front() - '0');
                Formula.remove_prefix(1);
            }
            Add(Symbol, Count == 0 ? 1 : Count, Begin, Stop);
        }
    }

    // Multiplies the entries from `First` on by the count at [Begin, Stop).
    void Multiply(std::size_t First, std::int64_t Count, std::size_t Begin, std::size_t Stop) {
        if (Count > MaxCount) {
            NotRead(Begin, Stop);
            return;
        }
        bool Beyond = false;
        for (std::size_t i = First; i < Entries.size(); ++i) {
            const std::int64_t Product = Entries[i].Count * Count;
            Beyond = Beyond || Product > MaxCount;
            Entries[i].Count = static_cast<std::uint32_t>(std::min(Product, MaxCount));
            Entries[i].Begin = static_cast<std::uint32_t>(Begin);
            Entries[i].End = static_cast<std::uint32_t>(Stop);
        }
        if (Beyond)
            NotRead(Begin, Stop);
    }

    // Merges the entries from `First` on in place: each symbol once, at its first occurrence,
    // with the sum of its counts. A merged group holds at most one entry per symbol, so lifting
    // it through any number of enclosing groups costs no more than its symbols.
    void Merge(std::size_t First) {
        ++Generation;
        std::size_t Kept = First;
        for (std::size_t i = First; i < Entries.size(); ++i) {
            const TEntry Entry = Entries[i];
            if (Seen[Entry.Symbol] == Generation) {
                TEntry& Sum = Entries[Place[Entry.Symbol]];
                const std::int64_t Total = std::int64_t{Sum.Count} + Entry.Count;
                if (Total > MaxCount)
                    NotRead(Entry.Begin, Entry.End);
                Sum.Count = static_cast<std::uint32_t>(std::min(Total, MaxCount));
                continue;
            }
            Seen[Entry.Symbol] = Generation;
            Place[Entry.Symbol] = Kept;
            Entries[Kept++] = Entry;
        }
        Entries.resize(Kept);
    }

    // A part begins at `i`, after a separator or at the start: its count, if it has one.
    void StartPart(std::size_t i) {
        i = SkipBlanks(i);
        PartFirst = Entries.size();
        PartBody = false;
        PartCountBegin = i;
        PartCountEnd = ReadDigits(i, PartCount);
        if (PartCountEnd == i)
            PartCount = 1;
        FirstAfterCount = SkipBlanks(PartCountEnd);
    }

    // The part ends at `i`, with a separator there when `Separated`; gives where to go on.
    std::size_t FinishPart(std::size_t i, bool Separated) {
        const bool Counted = PartCountEnd > PartCountBegin;
        if (!PartBody) {
            std::size_t Next = i + 1;
            if (Counted && Separated && Text[i] == '.' && i + 1 < End && IsDigit(Text[i + 1])) {
                // "0.5H2O": the decimals belong to the count; the formula after them is read on.
                std::int64_t Ignored;
                Next = ReadDigits(i + 1, Ignored);
                NotRead(PartCountBegin, Next, TUnreadKind::DecimalCount);
                StartPart(Next);
                return FirstAfterCount;
            }
            if (Counted)
                NotRead(PartCountBegin, PartCountEnd);
            else if (Separated || PartsSeen > 0)
                NotRead(i < End ? i : Separator, (i < End ? i : Separator) + 1);
        } else {
            Merge(PartFirst);
            if (Counted)
                Multiply(PartFirst, PartCount, PartCountBegin, PartCountEnd);
        }
        ++PartsSeen;
        Separator = i;
        if (!Separated)
            return End;
        StartPart(i + 1);
        return FirstAfterCount;
    }

    // Reads the token at `i`; gives where the next one begins.
    std::size_t ReadToken(std::size_t i) {
        const char C = Text[i];
        if (IsBlank(C)) {
            Countable = None;
            AfterUnread = false;
            return i + 1;
        }
        if (IsSeparator(C) && Open.empty()) {
            Countable = None;
            return FinishPart(i, true);
        }
        PartBody = true;
        if (IsDigit(C)) {
            std::int64_t Count;
            const std::size_t Stop = ReadDigits(i, Count);
            if (Countable != None)
                Multiply(Countable, Count, i, Stop);
            else if (!AfterUnread)
                NotRead(i, Stop);
            Countable = None;
            AfterUnread = false;
            return Stop;
        }
        AfterUnread = false;
        Countable = None;
        if (C == '(' || C == '[' || C == '{') {
            Open.push_back({C == '('   ? ')'
                            : C == '[' ? ']'
                                       : '}',
                            static_cast<std::uint32_t>(Entries.size()),
                            static_cast<std::uint32_t>(i)});
            return i + 1;
        }
        if (IsClosing(C)) {
            if (Open.empty() || Open.back().Closing != C) {
                NotRead(i, i + 1);
                return i + 1;
            }
            const std::size_t First = Open.back().First;
            // "()" holds nothing to weigh: it is no group.
            if (SkipBlanks(Open.back().Position + 1) == i) {
                NotRead(Open.back().Position, i + 1);
                Open.pop_back();
                return i + 1;
            }
            Open.pop_back();
            Merge(First);
            Countable = First;
            return i + 1;
        }
        if (IsUpper(C) || IsLower(C))
            return ReadWord(i);
        NotRead(i, i + 1);
        return i + 1;
    }

    // A word: a capital letter or a lower-case one, and the lower-case letters after it.
    std::size_t ReadWord(std::size_t i) {
        std::size_t Stop = i + 1;
        while (Stop < End && IsLower(Text[Stop]))
            ++Stop;
        const std::string_view Word = Text.substr(i, Stop - i);
        const std::size_t First = Entries.size();
        if (IsLower(Word.front())) {
            // A ligand spelt whole, or an alkyl prefix before Pr or Bu: "iPr", "tBu".
            if (const TAbbreviation* Group = FindAbbreviation(Word)) {
                AddFormula(Group->Formula, i, Stop);
                Countable = First;
                return Stop;
            }
            if (Word.size() == 1 && Stop + 1 < End && IsUpper(Text[Stop]) &&
                IsLower(Text[Stop + 1]) && (Stop + 2 == End || !IsLower(Text[Stop + 2]))) {
                if (const TAbbreviation* Group = FindAbbreviation(Text.substr(i, 3))) {
                    AddFormula(Group->Formula, i, Stop + 2);
                    Countable = First;
                    return Stop + 2;
                }
            }
            NotRead(i, Stop);
            AfterUnread = true;
            return Stop;
        }
        // An element symbol is always the element; a longer word is an abbreviation only when
        // it spells one whole ("Mes", "Boc"), otherwise its first two letters are a symbol.
        const std::size_t Length = std::min<std::size_t>(Word.size(), 2);
        const int Symbol = SymbolIndex(Word.substr(0, Length));
        if (Symbol != 0 && Word.size() <= 2) {
            Add(Symbol, 1, i, Stop);
            Countable = First;
            return Stop;
        }
        if (const TAbbreviation* Group = FindAbbreviation(Word)) {
            AddFormula(Group->Formula, i, Stop);
            Countable = First;
            return Stop;
        }
        if (Symbol != 0) { // "Cuu": copper, and a "u" that is nothing
            Add(Symbol, 1, i, i + Length);
            NotRead(i + Length, Stop);
        } else {
            NotRead(i, Stop);
        }
        AfterUnread = true;
        return Stop;
    }

    static constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

    std::string_view Text;
    std::vector<TUnread> Unread;
    std::size_t MostUnread;
    std::size_t End; // the formula ends here; a charge may follow
    std::vector<TEntry> Entries;
    std::vector<TOpenGroup> Open;

    // The entries that a count right here would multiply: those of the symbol, abbreviation or
    // group that ends right before it; None after anything else.
    std::size_t Countable = None;
    // Right after a word that was not read: its digits go with it.
    bool AfterUnread = false;

    std::size_t PartFirst = 0;
    bool PartBody = false;
    std::size_t PartCountBegin = 0;
    std::size_t PartCountEnd = 0;
    std::int64_t PartCount = 1;
    std::size_t FirstAfterCount = 0;
    std::size_t PartsSeen = 0;
    std::size_t Separator = 0; // the last separator read

    std::array<std::uint32_t, SymbolCount> Seen{};
    std::array<std::size_t, SymbolCount> Place{};
    std::uint32_t Generation = 0;
};

} // namespace

bool IsPlainNotation(std::string_view Text) {
    bool InGroup = false;
    bool CountMayFollow = false;
    for (std::size_t i = 0; i < Text.size();) {
        const char C = Text[i];
        if (IsUpper(C)) {
            const std::size_t Length = i + 1 < Text.size() && IsLower(Text[i + 1]) ? 2 : 1;
            if (ElementOf(Text.substr(i, Length)) == 0)
                return false;
            i += Length;
            CountMayFollow = true;
        } else if (IsDigit(C)) {
            if (!CountMayFollow)
                return false;
            std::int64_t Value = 0;
            for (; i < Text.size() && IsDigit(Text[i]); ++i) {
                Value = Value * 10 + (Text[i] - '0');
                if (Value > MaxCount)
                    return false;
            }
            CountMayFollow = false;
        } else if (C == '(') {
            if (InGroup || i + 1 == Text.size() || !IsUpper(Text[i + 1]))
                return false;
            InGroup = true;
            CountMayFollow = false;
            ++i;
        } else if (C == ')') {
            if (!InGroup)
                return false;
            InGroup = false;
            CountMayFollow = true;
            ++i;
        } else {
            return false;
        }
    }
    return !InGroup;
}

TReading ReadFormula(std::string_view Text, std::size_t MostUnread) {
    // Today's notation goes through the reader that has always read it. A count that the old
    // reader could not hold empties its list; the reader below then says which.
    if (IsPlainNotation(Text)) {
        TReading Reading;
        Reading.Elements = ParseFormula(Text);
        if (Reading.Elements.Size() > 0 || Text.empty())
            return Reading;
    }
    if (Text.size() > std::numeric_limits<std::uint32_t>::max())
        return {{}, {{0, Text.size(), TUnreadKind::Symbol}}};
    return TReader(Text, MostUnread).Read();
}

} // namespace formula
