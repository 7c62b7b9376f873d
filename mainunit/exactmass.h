// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once
// The Exact Mass mode's page: the masses of a formula, the ions a mass analyser sees, the
// isotope pattern of the ion chosen as a list and as a stick plot, and the lines a paper
// writes. Made at the mode's first use.

#include "masses/masses.h"

#include <QLineF>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPainter;
class QPlainTextEdit;
class QTableWidget;

namespace platform {
class TPrinter;
}

namespace mainunit {

/// A stick plot of an isotope pattern: m/z across, relative intensity up, each axis labelled.
class TPatternPlot : public QWidget {
    Q_OBJECT
public:
    explicit TPatternPlot(QWidget* Parent = nullptr);
    void SetPeaks(std::vector<masses::TPeak> Peaks, const QString& Title);
    const std::vector<masses::TPeak>& Peaks() const { return Shown; }
    const QString& Heading() const { return Title; }

    /// What the plot is drawn of, in the coordinates of `Area`: lines and labels.
    struct TShape {
        QLineF Line;       ///< a line, where `Text` is empty
        QPointF At;        ///< the top left of a label
        QString Text;      ///< a label
        double Width = 1;  ///< of a line
    };
    static std::vector<TShape> Shapes(const std::vector<masses::TPeak>& Peaks,
                                      const QString& Title, const QRectF& Area, double TextHeight,
                                      const std::function<double(const QString&)>& TextWidth);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    std::vector<masses::TPeak> Shown;
    QString Title;
};

class TExactMassPage : public QWidget {
    Q_OBJECT
public:
    explicit TExactMassPage(QWidget* Parent = nullptr);

    /// Works out the page for a formula as typed; false, with the lines that say why, when it has
    /// no exact mass.
    bool Calculate(const QString& Typed);
    bool HasResult() const { return !Ions.empty(); }
    /// Chooses the ion whose pattern and line are shown, by its row.
    void ChooseIon(int Row);

    /// The page as lines of text, for the clipboard, a file and the printed page.
    QStringList Lines() const;
    /// Prints the lines, then the plot below them.
    void Print(platform::TPrinter& Printer, int Left, int Top, int Width, int Bottom) const;

    QPlainTextEdit* Report;    // the formula and its masses, or why there are none
    QTableWidget* IonTable;    // ion, formula, m/z
    QTableWidget* PeakTable;   // m/z, relative intensity
    TPatternPlot* Plot;
    QPlainTextEdit* PaperLines; // the HRMS line of the chosen ion and the analysis

private:
    void ShowIon();
    formula::TElementList Elements;
    std::vector<masses::TIon> Ions;
    int Chosen = 0;
};

} // namespace mainunit
