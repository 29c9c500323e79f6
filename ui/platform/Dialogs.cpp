#include "Dialogs.h"

#include <QAbstractButton>
#include <QPushButton>

#include "Application.h"

namespace kvorlan {

std::unique_ptr<QMessageBox> MakeConfirmationBox(QWidget* owner, const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, QString::fromLatin1(ConfirmTitle), text,
                                             QMessageBox::Yes | QMessageBox::No, owner);
    box->button(QMessageBox::Yes)->setText(QString::fromLatin1(YesButtonText));
    box->button(QMessageBox::No)->setText(QString::fromLatin1(NoButtonText));
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::No);
    return box;
}

std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* owner, const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, owner);
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

bool TMessageBoxDialogs::Confirm(QWidget* owner, const QString& text) {
    return MakeConfirmationBox(owner, text)->exec() == QMessageBox::Yes;
}

void TMessageBoxDialogs::ShowError(QWidget* owner, const QString& text) { MakeErrorBox(owner, text)->exec(); }

}  // namespace kvorlan
