/*
 * Builds message boxes and runs them modally. The Make functions hand the caller a box not yet
 * shown, so it can be examined without blocking; the TMessageBoxDialogs methods build one the same
 * way, block in exec and destroy it when it closes.
 */
#include "Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

#include "Application.h"

namespace kvorlan {

namespace {

// The context must match the one the header marks its texts with, or the lookup fails and the
// source text appears.
QString Tr(const char* text) { return QCoreApplication::translate("kvorlan::Dialogs", text); }

}  // namespace

std::unique_ptr<QMessageBox> MakeConfirmationBox(QWidget* owner, const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, Tr(ConfirmTitle), text,
                                             QMessageBox::Yes | QMessageBox::No, owner);
    box->button(QMessageBox::Yes)->setText(Tr(YesButtonText));
    box->button(QMessageBox::No)->setText(Tr(NoButtonText));
    box->setDefaultButton(QMessageBox::Yes);
    // Escape makes exec return No, so Confirm gives false.
    box->setEscapeButton(QMessageBox::No);
    return box;
}

std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* owner, const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, owner);
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

std::unique_ptr<TInformationBox> MakeInformationBox(QWidget* owner, const QString& title, const QString& text) {
    return std::make_unique<TInformationBox>(owner, title, text);
}

bool TMessageBoxDialogs::Confirm(QWidget* owner, const QString& text) {
    // The temporary box lives until the comparison is done.
    return MakeConfirmationBox(owner, text)->exec() == QMessageBox::Yes;
}

void TMessageBoxDialogs::ShowError(QWidget* owner, const QString& text) { MakeErrorBox(owner, text)->exec(); }

void TMessageBoxDialogs::Inform(QWidget* owner, const QString& title, const QString& text) {
    MakeInformationBox(owner, title, text)->exec();
}

}  // namespace kvorlan
