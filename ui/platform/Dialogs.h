#pragma once
// The message boxes the window shows: the confirmation question and the error display. The window
// reaches them through TDialogs, so that tests can answer them.

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <memory>

#include "InformationBox.h"

namespace kvorlan {

// The title of the confirmation dialog (source texts; the dialog shows them translated).
inline constexpr const char* ConfirmTitle = QT_TRANSLATE_NOOP("kvorlan::Dialogs", "Confirm");
// The texts of its two buttons, with their keyboard accelerators.
inline constexpr const char* YesButtonText = QT_TRANSLATE_NOOP("kvorlan::Dialogs", "&Yes");
inline constexpr const char* NoButtonText = QT_TRANSLATE_NOOP("kvorlan::Dialogs", "&No");

// Shows the window's message boxes and returns the user's answers.
class TDialogs {
public:
    virtual ~TDialogs() = default;
    // Asks `text` in the confirmation dialog over `owner`; true when the answer is Yes.
    virtual bool Confirm(QWidget* owner, const QString& text) = 0;
    // Shows the error message `text` over `owner` and waits until it is dismissed.
    virtual void ShowError(QWidget* owner, const QString& text) = 0;
    // Shows the rich text `text` titled `title` over `owner` and waits until it is dismissed.
    virtual void Inform(QWidget* owner, const QString& title, const QString& text) = 0;
};

// The dialogs as modal message boxes.
class TMessageBoxDialogs final : public TDialogs {
public:
    bool Confirm(QWidget* owner, const QString& text) override;
    void ShowError(QWidget* owner, const QString& text) override;
    void Inform(QWidget* owner, const QString& title, const QString& text) override;
};

// The confirmation dialog, ready to run: title "Confirm", the question icon, buttons "&Yes" and
// "&No", No taken on Escape.
std::unique_ptr<QMessageBox> MakeConfirmationBox(QWidget* owner, const QString& text);

// The error box, ready to run: titled with the application title, the error icon, one OK button.
std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* owner, const QString& text);

// The information box, ready to run: the rich text `text` titled `title`, the application's icon,
// one OK button, which Escape takes too; it fits on its screen, scrolling the text if need be.
std::unique_ptr<TInformationBox> MakeInformationBox(QWidget* owner, const QString& title, const QString& text);

}  // namespace kvorlan
