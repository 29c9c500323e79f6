/*
 * Asks for a practice distance in a modal dialog, leaving a number out of range in the field and
 * refusing it there. TypedDistance is the single judge of the text: ShowRefusal asks it after each
 * change to set the message and the OK button, and eventFilter and accept ask it again before
 * Enter or anything else can close the dialog. AskPracticeDistance runs the dialog and hands back
 * the number or nothing.
 */
#include "PracticeDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

namespace kvorlan {

namespace {

// A number field that keeps a number out of its range as typed, so that the question can refuse
// it with a word: a plain spin box drops the keystroke, and 16 becomes 1 without a sign.
class TDistanceBox final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& text, int& pos) const override {
        // The spin box's own verdict stands unless it would drop the keystroke. With a top of 15,
        // "16" is Invalid to it but fits the pattern, so it becomes Intermediate: the text stays,
        // but is not taken as a value. "1234" and "1a" do not fit and are still dropped.
        const QValidator::State own = QSpinBox::validate(text, pos);
        if (own != QValidator::Invalid) return own;
        static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]{0,3}$"));
        return number.match(text).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
    }
};

}  // namespace

TPracticeDialog::TPracticeDialog(QWidget* owner, int distance)
    : QDialog(owner), field_(new TDistanceBox(this)), refusal_(new QLabel(this)) {
    setWindowTitle(QCoreApplication::translate("kvorlan::PracticeDialog", "Упражнение"));
    // The range comes before the value, because setValue clamps to the range then in force; a
    // starting distance outside it becomes the nearer end.
    field_->setRange(PracticeMinDistance, PracticeMaxDistance);
    field_->setValue(distance);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // ShowRefusal uses ok_ without a check, so the button must be known before its first call.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QCoreApplication::translate("kvorlan::PracticeDialog", "OK"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("kvorlan::PracticeDialog", "Отмена"));
    // The call through QDialog::accept is virtual, so the OK button reaches the override below
    // with its check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The inner editor is watched rather than the box's value, since the value does not follow a
    // text that is only Intermediate.
    connect(field_->findChild<QLineEdit*>(), &QLineEdit::textChanged, this, [this] { ShowRefusal(); });
    // Enter on the field would put back the last number in range before the dialog saw it.
    field_->installEventFilter(this);
    auto* layout = new QFormLayout(this);
    layout->addRow(QCoreApplication::translate("kvorlan::PracticeDialog", "Позиция на расстоянии (ходов до цели):"),
                   field_);
    refusal_->setAccessibleName(QCoreApplication::translate("kvorlan::PracticeDialog", "Ошибка"));
    layout->addRow(refusal_);
    layout->addRow(buttons);
    // The value was set before the signal was connected, so the first state of the message and of
    // OK has to be set by hand.
    ShowRefusal();
    field_->selectAll();
    field_->setFocus();
}

int TPracticeDialog::Distance() const { return TypedDistance().value_or(field_->value()); }

std::optional<int> TPracticeDialog::TypedDistance() const {
    bool ok = false;
    // An empty field or a lone sign fails the conversion and counts as no distance; "+7" is read
    // as 7.
    const int typed = field_->cleanText().toInt(&ok, 10);
    if (!ok || typed < PracticeMinDistance || typed > PracticeMaxDistance) return std::nullopt;
    return typed;
}

QString TPracticeDialog::Refusal() const { return refusal_->text(); }

void TPracticeDialog::ShowRefusal() {
    const bool fits = TypedDistance().has_value();
    refusal_->setText(fits ? QString() : PracticeRangeText());
    refusal_->setVisible(!fits);
    ok_->setEnabled(fits);
}

bool TPracticeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !TypedDistance()) {
            ShowRefusal();
            // Returning true ends the key press here, so neither the field nor the dialog's
            // default button sees it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TPracticeDialog::accept() {
    // Returning without a word leaves the dialog open, with the refusal already on show.
    if (!TypedDistance()) return;
    QDialog::accept();
}

std::optional<int> AskPracticeDistance(QWidget* owner, int distance) {
    TPracticeDialog dialog(owner, distance);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Distance();
}

QString PracticeRangeText() {
    return QCoreApplication::translate("kvorlan::PracticeDialog", "Расстояние — целое число от %1 до %2")
        .arg(PracticeMinDistance)
        .arg(PracticeMaxDistance);
}

QString NoPracticePositionText(int distance) {
    return QCoreApplication::translate(
               "kvorlan::PracticeDialog",
               "В базе данных нет позиций на расстоянии %1")
        .arg(distance);
}

}  // namespace kvorlan

namespace kvorlan {

QString NoPracticeYetText() {
    return QCoreApplication::translate("kvorlan::PracticeDialog", "Упражнения ещё не было: Ctrl+N — начать");
}

}  // namespace kvorlan
