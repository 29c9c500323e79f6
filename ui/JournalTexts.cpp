/*
 * Words the journal's faults and a start's past results as single lines for the window. A failed
 * open gets its reason from the fault code here, while a failed write carries a reason the caller
 * has already worded. Nothing is kept between calls, and the words are looked up through Qt's
 * translation at each call, so they follow the translator installed at that moment.
 */
#include "JournalTexts.h"

#include <QCoreApplication>

namespace kvorlan {

namespace {

// None and Unusable have no words of their own and fall out of the switch to the general reason at
// the end. The phrases start in lower case because they are set after a colon inside a sentence.
QString Reason(const TJournalError& error) {
    switch (error.Fault) {
        case TJournalFault::None: break;
        case TJournalFault::Damaged: return QCoreApplication::translate("kvorlan::JournalTexts", "файл повреждён");
        case TJournalFault::Newer: return QCoreApplication::translate("kvorlan::JournalTexts", "его записала более новая версия программы");
        case TJournalFault::Foreign: return QCoreApplication::translate("kvorlan::JournalTexts", "это база данных другой программы");
        case TJournalFault::OtherUser: return QCoreApplication::translate("kvorlan::JournalTexts", "файл принадлежит другому пользователю");
        case TJournalFault::Link: return QCoreApplication::translate("kvorlan::JournalTexts", "на его месте символическая ссылка");
        case TJournalFault::NotAFile: return QCoreApplication::translate("kvorlan::JournalTexts", "на его месте не обычный файл");
        case TJournalFault::Unusable: break;
    }
    return QCoreApplication::translate("kvorlan::JournalTexts", "его не удаётся прочитать или записать");
}

}  // namespace

QString JournalProblemText(const TJournalError& error) {
    // Path and reason go in through one arg call, so a "%2" within the path stays as it is;
    // chained calls would replace it.
    return QCoreApplication::translate("kvorlan::JournalTexts", "Журнал партий %1 не открыт: %2; партии не записываются, файл оставлен как есть")
        .arg(QString::fromStdString(error.Path.string()), Reason(error));
}

QString JournalWriteFailedText(const QString& reason) {
    return QCoreApplication::translate("kvorlan::JournalTexts", "Журнал партий не записан: %1; до конца сеанса партии не записываются").arg(reason);
}

QString NoJournalText() { return QCoreApplication::translate("kvorlan::JournalTexts", "Журнал партий не ведётся"); }

QString StartRecordText(const TStartRecord& record) {
    // An empty BestMade means no game was solved, so only Games is told. With BestMade 21 and no
    // BestLost the line gives 21 moves and 0 lost.
    if (!record.BestMade) return QCoreApplication::translate("kvorlan::JournalTexts", "Эта позиция уже была: партий %1, ни одна не решена").arg(record.Games);
    QString text = QCoreApplication::translate("kvorlan::JournalTexts", "Ваш лучший результат: ходов %1, потеряно %2").arg(*record.BestMade).arg(record.BestLost.value_or(0));
    if (record.Perfect) text += QCoreApplication::translate("kvorlan::JournalTexts", "; решена без ошибок");
    return text;
}

}  // namespace kvorlan
