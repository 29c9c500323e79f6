#pragma once
// Answers to the practice question, given through the dialog's own keys once it is up.

#include <QApplication>
#include <QSpinBox>
#include <QTimer>
#include <QtTest/QtTest>
#include <functional>

#include "PracticeDialog.h"

namespace kvorlan::test {

// Runs `answer` on the practice question as soon as it is the modal window; looks again on each
// pass of the event loop, for as long as it takes the question to come up.
inline void WhenAsked(std::function<void(TPracticeDialog&)> answer, int tries = 200) {
    QTimer::singleShot(0, [answer = std::move(answer), tries]() mutable {
        if (auto* dialog = dynamic_cast<TPracticeDialog*>(QApplication::activeModalWidget())) {
            answer(*dialog);
            return;
        }
        if (tries > 0) WhenAsked(std::move(answer), tries - 1);
    });
}

// Types `text` over the number in the field and presses Enter.
inline void AnswerWith(const QString& text) {
    WhenAsked([text](TPracticeDialog& dialog) {
        dialog.Field()->selectAll();
        QTest::keyClicks(dialog.Field(), text);
        QTest::keyClick(dialog.Field(), Qt::Key_Return);
    });
}

// Answers with the distance `distance`.
inline void AnswerDistance(int distance) { AnswerWith(QString::number(distance)); }

}  // namespace kvorlan::test
