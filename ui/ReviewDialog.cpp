/*
 * Lists a judged line move by move and passes the user's copy and step requests to the callbacks
 * in TReviewActions. Show is the way in: it rebuilds the table through List only when the line
 * differs from listed_, then marks the row of the move shown. The callbacks are called without a
 * test for empty, so all three have to be set before a key or button can reach them.
 */
#include "ReviewDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "CoachTexts.h"
#include "Shortcuts.h"

namespace kvorlan {

namespace {

// Has to agree with the columns List fills, 0 to 3, and with the indexes ReviewHeading is asked
// for.
constexpr int ReviewColumns = 4;

QTableWidgetItem* Item(const QString& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    // Setting the flags outright drops the default ones for editing and dragging, so a cell can
    // only be selected.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

TReviewDialog::TReviewDialog(QWidget* owner, TReviewActions actions) : QDialog(owner), actions_(std::move(actions)) {
    setWindowTitle(ReviewTitle());
    table_ = new QTableWidget(0, ReviewColumns, this);
    QStringList headings;
    for (int c = 0; c < ReviewColumns; ++c) headings << ReviewHeading(c);
    table_->setHorizontalHeaderLabels(headings);
    table_->verticalHeader()->setVisible(false);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    totals_ = new QLabel(this);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* copy = buttons->addButton(QCoreApplication::translate("kvorlan::ReviewDialog", "Копировать партию"),
                                           QDialogButtonBox::ActionRole);
    buttons->addButton(QCoreApplication::translate("kvorlan::ReviewDialog", "Закрыть"), QDialogButtonBox::RejectRole);
    QObject::connect(copy, &QPushButton::clicked, this, [this] { actions_.Copy(); });
    // Closing hides the dialog unless delete-on-close is set, so the listing is still there when
    // it is opened again.
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(totals_);
    layout->addWidget(buttons);
    // The main window's history keys work here too, so the line can be stepped through from its
    // review.
    const std::pair<const TShortcut*, std::function<void()>*> keys[] = {
        {&BackShortcut, &actions_.Back},
        {&ForwardShortcut, &actions_.Forward},
        {&ForwardAltShortcut, &actions_.Forward},
        {&CopyLineShortcut, &actions_.Copy},
    };
    // Each lambda keeps a pointer into actions_, which lives as long as the dialog; the `keys`
    // array itself ends with the constructor. Two keys share Forward.
    for (const auto& [shortcut, action] : keys) {
        auto* key = new QShortcut(QKeySequence(QString::fromLatin1(shortcut->Keys)), this);
        QObject::connect(key, &QShortcut::activated, this, [action] { (*action)(); });
    }
    resize(300, 320);
}

void TReviewDialog::SetKeysEnabled(bool enabled) {
    // Looks the shortcuts up by type, so one added later is covered without a list to maintain.
    // The buttons keep their state.
    for (QShortcut* key : findChildren<QShortcut*>()) key->setEnabled(enabled);
}

void TReviewDialog::Show(const TJudgedLine& line, int shown) {
    // Stepping through an unchanged line only moves the selection and leaves the rows as they are.
    if (!(line == listed_)) List(line);
    // `shown` counts moves while rows start at 0: after 3 moves row 2 is selected. Zero, or a
    // count beyond the table, leaves no row current.
    if (shown > 0 && shown <= table_->rowCount()) {
        table_->selectRow(shown - 1);
    } else {
        table_->clearSelection();
        // Clearing the selection alone would keep the old cell current, so that is reset too.
        table_->setCurrentCell(-1, -1);
    }
}

QString TReviewDialog::Totals() const { return totals_->text(); }

void TReviewDialog::List(const TJudgedLine& line) {
    // Kept for the comparison in the next Show.
    listed_ = line;
    // A shorter line drops the surplus rows with their items; in the rows that stay, setItem
    // deletes the item it replaces.
    table_->setRowCount(line.Made());
    for (int k = 0; k < line.Made(); ++k) {
        const TJudgedMove& m = line.At(k);
        table_->setItem(k, 0, Item(QStringLiteral("%1. %2").arg(k + 1).arg(QString::fromStdString(m.Move.Text())),
                                   Qt::AlignLeft));
        table_->setItem(k, 1, Item(QString::number(m.Before), Qt::AlignRight));
        table_->setItem(k, 2, Item(QString::number(m.After), Qt::AlignRight));
        table_->setItem(k, 3, Item(ShortVerdictText(m), Qt::AlignLeft));
    }
    totals_->setText(ReviewTotalsText(line));
}

}  // namespace kvorlan
