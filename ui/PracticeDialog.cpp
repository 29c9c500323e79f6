#include "PracticeDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace kvorlan {

TPracticeDialog::TPracticeDialog(QWidget* owner, int distance) : QDialog(owner), field_(new QSpinBox(this)) {
    setWindowTitle(QCoreApplication::translate("kvorlan::PracticeDialog", "Упражнение"));
    field_->setRange(PracticeMinDistance, PracticeMaxDistance);
    field_->setValue(distance);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("kvorlan::PracticeDialog", "OK"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("kvorlan::PracticeDialog", "Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(QCoreApplication::translate("kvorlan::PracticeDialog", "Позиция на расстоянии (ходов до цели):"),
                   field_);
    layout->addRow(buttons);
    field_->selectAll();
    field_->setFocus();
}

int TPracticeDialog::Distance() const { return field_->value(); }

std::optional<int> AskPracticeDistance(QWidget* owner, int distance) {
    TPracticeDialog dialog(owner, distance);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Distance();
}

QString NoPracticePositionText(int distance) {
    return QCoreApplication::translate(
               "kvorlan::PracticeDialog",
               "В базе данных нет позиций на расстоянии %1 (без рассчитанной базы данных все расстояния равны 0)")
        .arg(distance);
}

}  // namespace kvorlan
