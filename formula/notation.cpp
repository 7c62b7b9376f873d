// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "formula/notation.h"

#include "formula/elementtable.h"
#include "formula/names.h"
#include "formula/readings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace formula {

using namespace reading;

namespace {

constexpr std::int64_t MaxCount = std::numeric_limits<std::int32_t>::max();

// Acetyl as a part of its own, where "Ac" is no actinium whatever stands around it.
constexpr std::string_view AcetylParts[] = {"Ac2O", "AcF", "AcCl", "AcBr", "AcI"};
constexpr std::string_view Acetyl = "C2H3O";

// Parts longer than this are looked at for a compound's name no further: no name is as long.
constexpr std::size_t LongestPart = 256;

// A group named by more than one capital letter is an acronym, which the user should see read.
bool IsAcronym(std::string_view Name) {
    return std::count_if(Name.begin(), Name.end(), IsUpper) >= 2;
}

std::string_view TrimBlanks(std::string_view Text) {
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    return Text;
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
        : Text(Text), MostUnread(std::max<std::size_t>(MostUnread, 1)), End(ChargeStart()),
          Charged(End < TrimBlanks(Text).size() + (TrimBlanks(Text).data() - Text.data())) {}

    TReading Read() {
        // A charge and nothing else ("-", "^2-", "(2-)") is no formula.
        if (const std::string_view Typed = TrimBlanks(Text); !Typed.empty() && End == 0) {
            const auto Begin = static_cast<std::size_t>(Typed.data() - Text.data());
            return {{}, {{Begin, Begin + Typed.size(), TUnreadKind::Symbol}}, false, {}};
        }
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
        Reading.Charge = Charge;
        std::stable_sort(Unread.begin(), Unread.end(),
                         [](const TUnread& A, const TUnread& B) { return A.Begin < B.Begin; });
        Reading.Unread = std::move(Unread);
        if (Reading.Unread.empty())
            for (const TEntry& Entry : Entries)
                if (Entry.Count != 0)
                    Reading.Elements.Add(SymbolName(Entry.Symbol),
                                         static_cast<std::int32_t>(Entry.Count));
        if (Reading.Unread.empty() && Notes.empty())
            NoteCaseSlip(Text, Notes);
        if (Reading.Unread.empty())
            NoteAryl(Text, Reading.Elements, Notes);
        std::stable_sort(Notes.begin(), Notes.end(),
                         [](const TNote& A, const TNote& B) { return A.Begin < B.Begin; });
        Reading.Notes = std::move(Notes);
        return Reading;
    }

    static void NoteCaseSlip(std::string_view Text, std::vector<TNote>& Notes) {
        std::string What = CaseSlip(Text);
        if (What.empty())
            return;
        const std::string_view Typed = TrimBlanks(Text);
        const auto Begin = static_cast<std::size_t>(Typed.data() - Text.data());
        Notes.push_back({Begin, Begin + Typed.size(), std::move(What)});
    }

    // "ArH", "ArCHO": argon, as typed, though chemists write Ar for an aryl group.
    static void NoteAryl(std::string_view Text, const TElementList& Elements,
                         std::vector<TNote>& Notes) {
        if (Elements.Size() < 2 ||
            std::find(Elements.Symbols.begin(), Elements.Symbols.end(), "Ar") ==
                Elements.Symbols.end())
            return;
        for (std::size_t i = 0; i + 1 < Text.size(); ++i)
            if (Text[i] == 'A' && Text[i + 1] == 'r' &&
                (i + 2 == Text.size() || !IsLower(Text[i + 2]))) {
                Notes.push_back(
                    {i, i + 2, "read as argon; an aryl group has no formula of its own"});
                return;
            }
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
            const int Magnitude = Digits == Sign ? 1 : ChargeNumber(Digits, Sign);
            const int Signed = Text[Sign] == '+' ? Magnitude : -Magnitude;
            const char Before = Text[Digits - 1];
            if (Before == '^' || IsBlank(Before)) {
                Charge = Signed;
                return Digits - 1;
            }
            // "[Ru(bpy)3]2+": after a complex's bracket the digits are its charge.
            if (Before == ']' || Before == '}' || Digits == Sign) {
                if (IsUpper(Before) || IsLower(Before) || IsClosing(Before)) {
                    Charge = Signed;
                    return Digits;
                }
                return Last;
            }
            if (IsUpper(Before) || IsLower(Before) || IsClosing(Before)) {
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
            if (Open > 0 && Text[Open - 1] == '(') {
                const int Magnitude = Open == Last - 2 ? 1 : ChargeNumber(Open, Last - 2);
                Charge = Text[Last - 2] == '+' ? Magnitude : -Magnitude;
                return Open - 1;
            }
        }
        return Last;
    }

    // The number of charges written from `Begin` up to `Stop`, at most a thousand.
    int ChargeNumber(std::size_t Begin, std::size_t Stop) const {
        int Number = 0;
        for (std::size_t i = Begin; i < Stop; ++i)
            Number = std::min(Number * 10 + (Text[i] - '0'), 1000);
        return Number;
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

    // A reading the user should see, noted once however often the text holds it.
    void Note(std::size_t Begin, std::size_t Stop, std::string What) {
        const std::string_view Typed = Text.substr(Begin, Stop - Begin);
        // "[13C]: carbon-13", not "[13C]: carbon-13, [13C]".
        if (What.ends_with(", " + std::string(Typed)))
            What.resize(What.size() - Typed.size() - 2);
        for (const TNote& Known : Notes)
            if (Known.What == What && Text.substr(Known.Begin, Known.End - Known.Begin) == Typed)
                return;
        Notes.push_back({Begin, Stop, std::move(What)});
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

    // A named group read at [Begin, Stop): its entries, a count may follow, and a note where
    // the user should see what it was read as.
    std::size_t AddGroup(const TName& Group, std::size_t Begin, std::size_t Stop) {
        const std::size_t First = Entries.size();
        AddFormula(Group.Formula, Begin, Stop);
        // "THF: tetrahydrofuran, C4H8O", and "water: H2O" where the name says what it is.
        const bool Named =
            Group.What != Text.substr(Begin, Stop - Begin) && FindCompound(Group.What) != &Group;
        if (Group.Kind == TNameKind::Compound || Group.Kind == TNameKind::Name ||
            IsAcronym(Group.Text))
            Note(Begin, Stop,
                 (Named ? std::string(Group.What) + ", " : std::string()) +
                     std::string(Group.Formula));
        Countable = First;
        return Stop;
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

    // A part begins at `i`, after a separator or at the start: its count, if it has one, and
    // what the part as a whole may be (a compound's name, acetyl).
    void StartPart(std::size_t i) {
        i = SkipBlanks(i);
        PartFirst = Entries.size();
        PartBody = false;
        PartAcetyl = false;
        PartCountBegin = i;
        PartCountEnd = ReadDigits(i, PartCount);
        if (PartCountEnd == i)
            PartCount = 1;
        FirstAfterCount = SkipBlanks(PartCountEnd);

        // A compound's name is short: a longer part is looked at no further than that.
        std::size_t PartEnd = FirstAfterCount;
        while (PartEnd < End && !IsSeparator(Text[PartEnd]) &&
               PartEnd - FirstAfterCount <= LongestPart)
            ++PartEnd;
        const std::string_view Whole = TrimBlanks(Text.substr(i, PartEnd - i));
        const std::string_view Body =
            TrimBlanks(Text.substr(FirstAfterCount, PartEnd - FirstAfterCount));
        // "18-crown-6" and "2-propanol" are names with their digits; "2 DMSO" is two DMSO.
        // "NCS-" is the thiocyanate ion, not N-chlorosuccinimide: a charged part is no compound.
        const bool CarriesCharge = Charged && PartEnd == End;
        const TName* Compound = CarriesCharge ? nullptr : FindCompound(Whole);
        const bool WithCount = Compound != nullptr;
        if (WithCount)
            PartCountEnd = PartCountBegin;
        else if (PartCountEnd > PartCountBegin && !CarriesCharge)
            Compound = FindCompound(Body);
        if (Compound) {
            const std::string_view Name = WithCount ? Whole : Body;
            const auto Begin = static_cast<std::size_t>(Name.data() - Text.data());
            AddGroup(*Compound, Begin, Begin + Name.size());
            PartBody = true;
            FirstAfterCount = PartEnd;
            return;
        }
        PartAcetyl = std::find(std::begin(AcetylParts), std::end(AcetylParts), Body) !=
                     std::end(AcetylParts);

        // "13CH3I": 13 formulas of CH3I, or iodomethane with carbon-13? Not read.
        const std::string_view Symbol =
            SymbolAt(Text.substr(FirstAfterCount, End - FirstAfterCount));
        // Before a group ("10BuLi", "6TBS") a count is only a count.
        const std::string_view After = Text.substr(FirstAfterCount, End - FirstAfterCount);
        if (PartCountEnd > PartCountBegin && PartCountEnd == FirstAfterCount && !Symbol.empty() &&
            CouldBeMassNumber(PartCount, Symbol) && GroupAt(After) == nullptr &&
            AcronymGroupAt(After) == nullptr) {
            const auto PartStop = static_cast<std::size_t>(Body.data() - Text.data()) + Body.size();
            Unread.push_back({PartCountBegin, FirstAfterCount + Symbol.size(),
                              TUnreadKind::MassNumber, PartStop});
        }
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
        const bool AfterElement = LastElement;
        LastElement = false;
        if (IsBlank(C)) {
            Countable = None;
            AfterUnread = false;
            return i + 1;
        }
        // A double bond written out, "CH2=CHCN", weighs nothing.
        if (C == '=' && i > 0 && i + 1 < End && (IsUpper(Text[i + 1]) || Text[i + 1] == '(') &&
            (IsUpper(Text[i - 1]) || IsLower(Text[i - 1]) || IsDigit(Text[i - 1]) ||
             IsClosing(Text[i - 1]))) {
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
        if (C == '^' || C == '[') {
            const std::optional<TLabel> Label = LabelAt(Text.substr(i, End - i));
            if (Label && (Label->Index != 0 || C == '[')) {
                const std::size_t Stop = i + Label->Length;
                if (Label->Index == 0) { // "[14C]": a label, of no isotope read here
                    NotRead(i, Stop);
                    AfterUnread = true;
                    return Stop;
                }
                Countable = Entries.size();
                Add(Label->Index, 1, i, Stop);
                Note(i, Stop, Label->What);
                return Stop;
            }
        }
        if (C == '(' && AfterElement) {
            if (const std::size_t Length = OxidationStateAt(Text.substr(i, End - i))) {
                Note(i, i + Length, "oxidation state, weighs nothing");
                return i + Length;
            }
        }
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

    // An alkyl group after its prefix at `i`: "tBu", "t-Bu", "tert-Bu", "n-Pr", and "o-Tol";
    // gives the end of the group, or 0 when there is none.
    std::size_t PrefixedGroupAt(std::size_t i, const TName*& Group) const {
        std::size_t Stop = i;
        while (Stop < End && IsLower(Text[Stop]))
            ++Stop;
        const std::string_view Prefix = Text.substr(i, Stop - i);
        const bool Hyphen = Stop < End && Text[Stop] == '-';
        const std::size_t At = Stop + Hyphen;
        const auto GroupIs = [&](std::string_view Name) {
            return Text.substr(At, End - At).starts_with(Name) &&
                   (At + Name.size() == End || !IsLower(Text[At + Name.size()]));
        };
        const char Letter = Prefix.size() == 1           ? Prefix[0]
                            : Hyphen && Prefix == "sec"  ? 's'
                            : Hyphen && Prefix == "tert" ? 't'
                                                         : '\0';
        for (const std::string_view Alkyl : {"Pr", "Bu"})
            if (Letter != '\0' && GroupIs(Alkyl))
                if ((Group = FindGroup(std::string(1, Letter) + std::string(Alkyl))))
                    return At + Alkyl.size();
        if (Hyphen && (Prefix == "o" || Prefix == "m" || Prefix == "p") && GroupIs("Tol"))
            if ((Group = FindGroup("Tol")))
                return At + 3;
        return 0;
    }

    bool IsAcetyl(std::size_t i, std::size_t Stop) const {
        const auto IsON = [](char C) { return C == 'O' || C == 'N'; };
        // Before the symbol O or N, whatever follows it ("AcOtBu"); not before Os or Na.
        const std::string_view Next = SymbolAt(Text.substr(Stop, End - Stop));
        return PartAcetyl || (i > 0 && (IsON(Text[i - 1]) || Text[i - 1] == 'H')) ||
               (Next.size() == 1 && IsON(Next[0]));
    }

    // A compound's acronym that fills a bracket, as solvent ligands are written: "CrCl3(THF)3",
    // "[Li(THF)4]+". Letters that read as elements other than D and T stay elements ("(NCS)",
    // noted); gives where the compound ends, or 0 where none is read here.
    std::size_t BracketedCompound(std::size_t i) {
        if (Open.empty() || Text[i - 1] != "([{"[Open.back().Closing == ')'   ? 0
                                                  : Open.back().Closing == ']' ? 1
                                                                               : 2])
            return 0;
        std::size_t Stop = i;
        while (Stop < End && Stop - i <= LongestPart && !IsClosing(Text[Stop]) &&
               Text[Stop] != '(' && Text[Stop] != '[' && Text[Stop] != '{' && !IsBlank(Text[Stop]))
            ++Stop;
        if (Stop == End || Text[Stop] != Open.back().Closing)
            return 0;
        const std::string_view Acronym = Text.substr(i, Stop - i);
        const TName* Compound = FindCompound(Acronym);
        if (Compound == nullptr || Compound->Kind != TNameKind::Compound)
            return 0;
        if (ReadsAsElements(Acronym)) {
            std::string Symbols;
            for (std::size_t k = 0; k < Acronym.size(); ++k)
                if (IsUpper(Acronym[k]))
                    Symbols += (Symbols.empty() ? "" : ", ") + std::string(SymbolAt(Acronym.substr(k)));
            Note(i, Stop, "read as " + Symbols + ", not " + std::string(Compound->What));
            return 0;
        }
        return AddGroup(*Compound, i, Stop);
    }

    // Whether a text is element symbols other than D and T, each with a count or none.
    static bool ReadsAsElements(std::string_view Text) {
        for (std::size_t k = 0; k < Text.size();) {
            const std::string_view Symbol = SymbolAt(Text.substr(k));
            if (Symbol.empty() || ElementOf(Symbol) == 0)
                return false;
            k += Symbol.size();
            while (k < Text.size() && IsDigit(Text[k]))
                ++k;
        }
        return true;
    }

    // A word: a capital letter or a lower-case one, and the lower-case letters after it.
    std::size_t ReadWord(std::size_t i) {
        std::size_t Stop = i + 1;
        while (Stop < End && IsLower(Text[Stop]))
            ++Stop;
        const std::string_view Word = Text.substr(i, Stop - i);
        const std::size_t First = Entries.size();
        if (Word == "Ac" && IsAcetyl(i, Stop)) {
            AddFormula(Acetyl, i, Stop);
            Note(i, Stop, "acetyl, " + std::string(Acetyl));
            Countable = First;
            return Stop;
        }
        if (const std::size_t LigandStop = BracketedCompound(i))
            return LigandStop;
        // A group or ligand, the longest that the text spells here: "Mes", "TMS" in "TMSCl".
        if (const TName* Group = GroupAt(Text.substr(i, End - i)))
            return AddGroup(*Group, i, i + Group->Text.size());
        const TName* Group = nullptr;
        // "TBSnBu": TBS and n-butyl. An acronym group before any other lower-case letter is not
        // read: "THPx" is no tritium, hydrogen and Px.
        if (const TName* Acronym = AcronymGroupAt(Text.substr(i, End - i))) {
            const std::size_t Next = i + Acronym->Text.size();
            if (const std::size_t GroupStop = PrefixedGroupAt(Next, Group)) {
                AddGroup(*Acronym, i, Next);
                return AddGroup(*Group, Next, GroupStop);
            }
            std::size_t Unknown = Next;
            while (Unknown < End && IsLower(Text[Unknown]))
                ++Unknown;
            NotRead(i, Unknown);
            AfterUnread = true;
            return Unknown;
        }
        if (IsLower(Word.front())) {
            if (const std::size_t GroupStop = PrefixedGroupAt(i, Group))
                return AddGroup(*Group, i, GroupStop);
            NotRead(i, Stop);
            AfterUnread = true;
            return Stop;
        }
        // An element symbol is always the element; the rest of a longer word may be the prefix
        // of an alkyl group ("KOtBu"), or nothing.
        const std::string_view Symbol = SymbolAt(Word);
        const int Index = SymbolIndex(Symbol);
        if (Index != 0) {
            Add(Index, 1, i, i + Symbol.size());
            Countable = First;
            if (Word.size() == Symbol.size()) {
                LastElement = Index <= ElementCount;
                return Stop;
            }
            if (const std::size_t GroupStop = PrefixedGroupAt(i + Symbol.size(), Group))
                return AddGroup(*Group, i + Symbol.size(), GroupStop);
            Countable = None;
            NotRead(i + Symbol.size(), Stop); // "Cuu": copper, and a "u" that is nothing
        } else {
            NotRead(i, Stop);
        }
        AfterUnread = true;
        return Stop;
    }

    static constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

    std::string_view Text;
    std::vector<TUnread> Unread;
    std::vector<TNote> Notes;
    std::size_t MostUnread;
    int Charge = 0;  // the charge that follows the formula, set with End
    std::size_t End; // the formula ends here; a charge may follow
    bool Charged;    // a charge follows the formula
    std::vector<TEntry> Entries;
    std::vector<TOpenGroup> Open;

    // The entries that a count right here would multiply: those of the symbol, abbreviation or
    // group that ends right before it; None after anything else.
    std::size_t Countable = None;
    // Right after a word that was not read: its digits go with it.
    bool AfterUnread = false;
    // Right after an element symbol, where an oxidation state may stand.
    bool LastElement = false;

    std::size_t PartFirst = 0;
    bool PartBody = false;
    bool PartAcetyl = false; // the part is Ac2O, AcF, AcCl, AcBr or AcI
    std::size_t PartCountBegin = 0;
    std::size_t PartCountEnd = 0;
    std::int64_t PartCount = 1;
    std::size_t FirstAfterCount = 0;
    std::size_t PartsSeen = 0;
    std::size_t Separator = 0; // the last separator read

    std::array<std::uint32_t, MostSymbols> Seen{};
    std::array<std::size_t, MostSymbols> Place{};
    std::uint32_t Generation = 0;
};

} // namespace

namespace {

// IsPlainNotation, telling also whether the text may hold capitals typed for a symbol: no
// lower-case letter, and a pair such as CU.
bool ScanPlain(std::string_view Text, bool& MaySlip) {
    bool InGroup = false;
    bool CountMayFollow = false;
    bool Lower = false;
    MaySlip = false;
    for (std::size_t i = 0; i < Text.size();) {
        const char C = Text[i];
        if (IsUpper(C)) {
            const bool Two = i + 1 < Text.size() && IsLower(Text[i + 1]);
            const std::string_view Symbol = Text.substr(i, Two ? 2 : 1);
            // "Ac" may be acetyl, which the reader of notations tells apart.
            if (ElementOf(Symbol) == 0 || Symbol == "Ac")
                return false;
            Lower |= Two;
            MaySlip |= !Two && i + 1 < Text.size() && IsCaseSlip(C, Text[i + 1]);
            i += Symbol.size();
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
            if (InGroup || i + 1 == Text.size() || !IsUpper(Text[i + 1]) ||
                OxidationStateAt(Text.substr(i)) != 0)
                return false;
            // "(NCS)" is noted as N, C and S, by the reader of notations.
            const std::size_t Close = Text.find(')', i);
            if (Close != std::string_view::npos &&
                FindCompound(Text.substr(i + 1, Close - i - 1)) != nullptr)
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
    MaySlip &= !Lower;
    // "NBS" and "PCC" are compounds, not N, B and S or P and C2.
    return !InGroup && FindCompound(Text) == nullptr;
}

} // namespace

bool IsPlainNotation(std::string_view Text) {
    bool MaySlip;
    return ScanPlain(Text, MaySlip);
}

std::string HowToWrite(std::string_view Text, const TUnread& Part) {
    switch (Part.Kind) {
    case TUnreadKind::ChargeAfterCount:
        return "A charge goes after a blank or a ^: NH4 +, SO4^2-";
    case TUnreadKind::DecimalCount:
        return "Counts are whole numbers: (CaSO4)2\xB7H2O";
    case TUnreadKind::MassNumber: {
        std::size_t Digits = Part.Begin;
        while (Digits < Part.End && IsDigit(Text[Digits]))
            ++Digits;
        const std::string_view Count = Text.substr(Part.Begin, Digits - Part.Begin);
        const std::string_view Symbol = Text.substr(Digits, Part.End - Digits);
        const std::string_view Rest = Text.substr(Part.End, Part.PartEnd - Part.End);
        const std::string Label = "[" + std::string(Count) + std::string(Symbol) + "]";
        const std::optional<TLabel> Known = LabelAt(Label);
        const std::string Units = std::string(Count) + "(" + std::string(Symbol) +
                                  std::string(Rest) + ") for " + std::string(Count) +
                                  " formula units";
        const std::string Typed(Text.substr(Part.Begin, Part.PartEnd - Part.Begin));
        if (Known && Known->Index != 0)
            return Typed + ": write " + Label + std::string(Rest) + " for the label, " + Units;
        return Typed + ": write " + Units + "; no label " + Label + " is read";
    }
    case TUnreadKind::Symbol:
        break;
    }
    return {};
}

TReading ReadFormula(std::string_view Text, std::size_t MostUnread) {
    // Today's notation goes through the reader that has always read it. A count that the old
    // reader could not hold empties its list; the reader below then says which.
    if (bool MaySlip; ScanPlain(Text, MaySlip)) {
        TReading Reading;
        Reading.Elements = ParseFormula(Text);
        if (Reading.Elements.Size() > 0 || Text.empty()) {
            if (MaySlip)
                TReader::NoteCaseSlip(Text, Reading.Notes);
            TReader::NoteAryl(Text, Reading.Elements, Reading.Notes);
            return Reading;
        }
    }
    if (Text.size() > std::numeric_limits<std::uint32_t>::max())
        return {{}, {{0, Text.size(), TUnreadKind::Symbol}}, false, {}};
    return TReader(Text, MostUnread).Read();
}

TReading ReadIon(std::string_view Text) {
    TReading Reading = ReadFormula(Text);
    if (Reading.Unread.size() != 1 || Reading.Unread[0].Kind != TUnreadKind::ChargeAfterCount)
        return Reading;
    const std::size_t Sign = Reading.Unread[0].Begin;
    TReading Ion = ReadFormula(Text.substr(0, Sign));
    if (!Ion.Whole())
        return Reading;
    Ion.Charge = Text[Sign] == '+' ? 1 : -1;
    std::size_t Count = Sign;
    while (Count > 0 && reading::IsDigit(Text[Count - 1]))
        --Count;
    Ion.Notes.push_back({Count, Sign + 1,
                         std::string("read as ") + std::string(Text.substr(Count, Sign - Count)) +
                             " with the charge 1" + Text[Sign]});
    return Ion;
}

} // namespace formula
