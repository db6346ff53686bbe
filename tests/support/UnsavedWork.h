#pragma once
// The walks that hold a slip screen to its promise that typed work is
// never dropped without a word: every road that clears the screen, puts
// another slip in its place or closes it, taken over a slip typed and not
// saved, asks its question with "いいえ" as the answer it opens on; "いいえ"
// keeps the slip as typed, on a new slip of the office, with the keys
// where the road leaves them; "はい" lets it go. Taken over a slip
// untouched since it was opened, read or saved, no road asks.
//
//   unsaved::walkRoadsOverTypedWork(kind, roads(), screen, dialogs);
//   unsaved::walkRoadsOverUntouchedSlips(kind, roads(), screen, dialogs);

#include "support/FakeDialogs.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace zv::test::unsaved {

inline const QString AskClear = QStringLiteral("この伝票は保存されていません。画面を消去してもよろしいですか？");
inline const QString AskClose = QStringLiteral("この伝票は保存されていません。閉じてもよろしいですか？");

// One way the slip on screen may give way, taken with the keys on the
// second line: the question it asks over typed work ("" for none: it drops
// nothing), and where the keys are when the answer keeps the slip.
struct Road {
    const char *name;
    std::function<void()> take;
    QString question;
    std::function<QWidget *()> keysWhenKept;
};

// What the walks ask of the screen under test.
struct SlipScreen {
    std::function<void(const char *kind)> typeSlip;  // a new slip typed, the keys on its second line
    std::function<bool()> typedSlipShown;            // that slip is on screen as typed
    std::function<bool()> newSlipOfTheOffice;        // a new slip of the first office is shown
    std::function<bool()> visible;
    std::function<QWidget *()> focus;
    std::function<void()> keysOnSecondLine;
    std::function<void(const char *kind)> open;        // the screen opened on a new slip of the kind
    std::function<bool()> readStored;                  // the stored slip read by its number: shown for reading
    std::function<void()> save;                        // the slip on screen saved with its key
    std::function<void()> settle = [] {};              // events a road leaves to be handled
};

inline void forgetDialogs(FakeDialogs &dialogs) {
    dialogs.questions.clear();
    dialogs.riskyQuestions.clear();
    dialogs.alerts.clear();
    dialogs.choices.clear();
}

inline void walkRoadsOverTypedWork(const char *kind, const QVector<Road> &roads, const SlipScreen &screen,
                                   FakeDialogs &dialogs) {
    for (const Road &road : roads) {
        for (const bool agreed : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, %2, answered %3")
                             .arg(QString::fromLatin1(kind), QString::fromUtf8(road.name),
                                  agreed ? QStringLiteral("はい") : QStringLiteral("いいえ"))
                             .toStdString());
            ASSERT_NO_FATAL_FAILURE(screen.typeSlip(kind));
            forgetDialogs(dialogs);
            dialogs.choices = {agreed};
            road.take();
            screen.settle();
            if (road.question.isEmpty()) {
                EXPECT_TRUE(dialogs.questions.isEmpty());
                EXPECT_TRUE(screen.typedSlipShown());
                continue;
            }
            EXPECT_EQ(dialogs.questions, QStringList{road.question});
            EXPECT_EQ(dialogs.riskyQuestions, dialogs.questions) << "keeping the slip is the default";
            if (agreed) {
                EXPECT_TRUE(!screen.visible() || !screen.typedSlipShown());
                continue;
            }
            EXPECT_TRUE(screen.visible());
            EXPECT_TRUE(screen.typedSlipShown());
            EXPECT_TRUE(screen.newSlipOfTheOffice());
            EXPECT_EQ(screen.focus(), road.keysWhenKept());
        }
    }
}

// A screen just opened, a slip just read and a slip just saved: nothing of
// them is lost, so no road asks.
inline void walkRoadsOverUntouchedSlips(const char *kind, const QVector<Road> &roads, const SlipScreen &screen,
                                        FakeDialogs &dialogs) {
    struct SlipState {
        const char *name;
        std::function<void(const char *kind)> make;
    };
    const SlipState untouched[] = {
        {"just opened", screen.open},
        {"just read",
         [&](const char *slipKind) {
             screen.open(slipKind);
             ASSERT_TRUE(screen.readStored());
         }},
        {"just saved",
         [&](const char *slipKind) {
             ASSERT_NO_FATAL_FAILURE(screen.typeSlip(slipKind));
             screen.save();
             ASSERT_FALSE(screen.typedSlipShown()) << dialogs.alerts.join('|').toStdString();
         }},
    };
    for (const SlipState &state : untouched) {
        for (const Road &road : roads) {
            if (road.question.isEmpty()) continue;
            SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                             .arg(QString::fromLatin1(kind), QString::fromUtf8(state.name), QString::fromUtf8(road.name))
                             .toStdString());
            ASSERT_NO_FATAL_FAILURE(state.make(kind));
            screen.keysOnSecondLine();
            forgetDialogs(dialogs);
            road.take();
            screen.settle();
            EXPECT_TRUE(dialogs.questions.isEmpty()) << dialogs.questions.join('|').toStdString();
        }
    }
}

}  // namespace zv::test::unsaved
