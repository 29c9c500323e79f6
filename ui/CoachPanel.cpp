#include "CoachPanel.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "PanelTexts.h"
#include "Shortcuts.h"

namespace kvorlan {

TCoachPanel::TCoachPanel(QWidget* parent)
    : QWidget(parent),
      rows_(new QListWidget(this)),
      count_(new QLabel(this)),
      note_(new QLabel(this)),
      due_(new QLabel(this)),
      retry_(new QPushButton(RetryButtonText(), this)),
      next_(new QPushButton(NextButtonText(), this)) {
    setGeometry(PanelLeft, PanelTop, PanelWidth, PanelHeight);
    setAccessibleName(CoachPanelName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    rows_->setAccessibleName(CoachMovesName());
    rows_->setWordWrap(true);
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A wrapped row is measured when it is laid out: a long line (a pasted one) is laid out a batch
    // at a time between the window's other events, not all at once when it is listed.
    rows_->setLayoutMode(QListView::Batched);
    layout->addWidget(rows_, 1);
    for (QLabel* label : {count_, note_, due_}) {
        label->setWordWrap(true);
        // Read by a screen reader like any text, and selectable so that it can be copied.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        layout->addWidget(label);
    }
    due_->hide();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    // Named by what they do, with their keys, for a screen reader and as their tips.
    for (const auto& [button, shortcut] : {std::pair{retry_, &RetryShortcut}, std::pair{next_, &NextShortcut}}) {
        button->setAccessibleName(ActionText(*shortcut));
        button->setAccessibleDescription(KeysText(*shortcut));
        button->setToolTip(ActionText(*shortcut) + QStringLiteral(" (") + KeysText(*shortcut) + QLatin1Char(')'));
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(rows_, &QListWidget::currentRowChanged, this, &TCoachPanel::RowSelected);
    connect(retry_, &QPushButton::clicked, this, &TCoachPanel::RetryAsked);
    connect(next_, &QPushButton::clicked, this, &TCoachPanel::NextAsked);
}

void TCoachPanel::ShowRecord(const TLineRecord& record) {
    const QSignalBlocker quiet(rows_);  // refilling is no selection by the player
    rows_->clear();
    listed_ = record.Moves();
    const TLineSummary summary = record.Summary();
    int number = 0;
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(listed_.size()));
    for (const TRecordedMove& move : listed_) texts << RecordRowText(move, move.TakenBack ? 0 : ++number);
    rows_->addItems(texts);
    // The last move is the current row, so that the list taking the focus chooses nothing.
    if (!listed_.empty()) rows_->setCurrentRow(rows_->count() - 1);
    Announce(count_, !record.Judged() ? QString() : summary.Reached ? SummaryText(summary) : RunningCountText(summary));
}

void TCoachPanel::Clear() {
    const QSignalBlocker quiet(rows_);
    rows_->clear();
    listed_.clear();
    Announce(count_, QString());
}

void TCoachPanel::Say(const QString& note) { Announce(note_, note); }

void TCoachPanel::ShowDue(const QString& due) {
    // Without a journal the line takes no room.
    due_->setVisible(!due.isEmpty());
    Announce(due_, due);
}

int TCoachPanel::RowCount() const { return rows_->count(); }

QString TCoachPanel::RowText(int row) const { return rows_->item(row)->text(); }

QString TCoachPanel::CountText() const { return count_->text(); }

QString TCoachPanel::NoteText() const { return note_->text(); }

QString TCoachPanel::DueText() const { return due_->text(); }

void TCoachPanel::Announce(QLabel* label, const QString& text) {
    if (label->text() == text) return;
    // A label without an accessible name of its own is named by its text, and a new text raises
    // the name-change event that a screen reader's bridge passes on: the new text is read out,
    // once.
    label->setText(text);
}

void TCoachPanel::RowSelected(int row) {
    if (row < 0 || row >= static_cast<int>(listed_.size())) return;
    const TRecordedMove& move = listed_[static_cast<std::size_t>(row)];
    emit PositionChosen(move.Before, move.Move);
}

}  // namespace kvorlan
