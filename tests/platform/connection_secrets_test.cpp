// Passwords of server connection strings: found in both forms the client
// library reads, and in every spelling it accepts; strings that could
// hide one refused; passwords masked wherever they stand in a text.
#include "platform/ConnectionSecrets.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

bool saysWhereThePasswordBelongs(const QString &refusal) {
    return refusal.contains(QStringLiteral("~/.pgpass")) && refusal.contains(QStringLiteral("PGPASSWORD"));
}

}  // namespace

TEST(ConnectionSecrets, PasswordsOfBothFormsAreRefusedAndMasked) {
    const struct {
        const char *text, *masked;
    } cases[] = {
        {"host=db password=s3cret dbname=z", "host=db password=**** dbname=z"},
        {"host=db Password = 's3 c\\'ret' user=zv", "host=db Password = **** user=zv"},
        {"sslpassword=k3y host=db", "sslpassword=**** host=db"},
        {"postgresql://zv:s3cret@db:5432/z", "postgresql://zv:****@db:5432/z"},
        {"postgres://db/z?user=zv&password=s3cret", "postgres://db/z?user=zv&password=****"},
        {"host=db PGPASSWORD=s3cret", "host=db PGPASSWORD=****"},
        {"POSTGRESQL://zv:s3cret@db/z", "POSTGRESQL://zv:****@db/z"},
        {"password=s3cret password=", "password=**** password="},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(saysWhereThePasswordBelongs(ConnectionSecrets::Refusal(QString::fromUtf8(c.text))));
        EXPECT_EQ(ConnectionSecrets::Masked(QString::fromUtf8(c.text)), QString::fromUtf8(c.masked));
    }
    EXPECT_EQ(ConnectionSecrets::Masked(QStringLiteral("接続できません: missing \"=\" after \"x\" in \"host=db password=s3cret x\"")),
              QStringLiteral("接続できません: missing \"=\" after \"x\" in \"host=db password=**** x\""));
}

// Every spelling the client library takes for a password: keywords of a
// URI percent-encoded, the user information, and keywords it does not
// know, which could be a password under another name.
TEST(ConnectionSecrets, EverySpellingOfAPasswordIsRefused) {
    for (const char *text : {"postgresql://db/z?user=zv&p%61ssword=s3cret", "postgresql:///z?host=/run&%70assword=x",
                             "postgres://zv:%73@db/z", "postgresql://db/z?ssl%70assword=k3y", "host=db p%61ssword=s3cret",
                             "PGPASSWORD=s3cret host=db dbname=z", "postgresql://db/z?PGPASSWORD=s3cret"}) {
        SCOPED_TRACE(text);
        const QString refusal = ConnectionSecrets::Refusal(QString::fromUtf8(text));
        EXPECT_TRUE(saysWhereThePasswordBelongs(refusal)) << refusal.toStdString();
        EXPECT_FALSE(refusal.contains(QStringLiteral("s3cret")));
    }
}

// The library keeps the last of a repeated keyword, the text every one:
// a password given first and emptied later is still in the string, in
// both forms, and so is a database name or a server option overridden
// later. A password keyword is refused even when empty.
TEST(ConnectionSecrets, AnEarlierValueOverriddenByALaterOneIsStillRefused) {
    const QString nameIsAString = QStringLiteral("データベース名（dbname）に接続文字列は書けません");
    const struct {
        const char *text;
        QString said;
    } cases[] = {
        {"password=s3cret password=", QStringLiteral("~/.pgpass")},
        {"host=db password='s3cret' password=''", QStringLiteral("~/.pgpass")},
        {"postgresql://db/z?password=s3cret&password=", QStringLiteral("~/.pgpass")},
        {"postgresql://zv:s3cret@db/z?password=", QStringLiteral("~/.pgpass")},
        {"host=db password=", QStringLiteral("~/.pgpass")},
        {"host=db dbname='host=x password=s3cret' dbname=z", nameIsAString},
        {"postgresql://db/host%3Dx%20password%3Ds3cret?dbname=z", nameIsAString},
        {"host=db options='-c password=s3cret' options='-c work_mem=64MB'", QStringLiteral("options")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString refusal = ConnectionSecrets::Refusal(QString::fromUtf8(c.text));
        EXPECT_TRUE(refusal.contains(c.said)) << refusal.toStdString();
        EXPECT_FALSE(refusal.contains(QStringLiteral("s3cret")));
    }
}

// A URI in another letter case or with a misspelt scheme is no URI to the
// library: it would send the whole text, password and all, to the server
// as a database name. The same goes for a text the library passes to the
// server as it stands (options, the application's and user's names).
TEST(ConnectionSecrets, WhatTheServerWouldBeSentAsItStandsIsRefused) {
    const QString scheme = QStringLiteral("小文字の postgresql:// か postgres:// で始めてください");
    const QString sent = QStringLiteral(" の値はそのままサーバーに送られます");
    const struct {
        const char *text;
        QString said;
    } cases[] = {
        {"POSTGRESQL://shop:s3cret@db/z", scheme},
        {"Postgresql://shop:s3cret@db/z", scheme},
        {"Postgresql://shop:s3cret@db/z?sslmode=require", scheme},
        {"postgresq://shop:s3cret@db/z", scheme},
        {"  POSTGRES://shop:s3cret@db", scheme},
        {" postgresql://shop:s3cret@db/z", QStringLiteral("~/.pgpass")},
        {"dbname=POSTGRESQL://shop:s3cret@db/z", QStringLiteral("データベース名（dbname）に接続文字列は書けません")},
        {"host=db options='-c password=s3cret'", QStringLiteral("options") + sent},
        {"postgresql://db/z?options=-c%20PASSWORD%3Ds3cret", QStringLiteral("options") + sent},
        // The server undoes the backslashes of options as it splits them
        // into its switches: each of these reads "password=s3cret" there.
        {"host=db options='-c pass\\\\word=s3cret'", QStringLiteral("options") + sent},
        {"host=db options=-c\\ pass\\\\word=s3cret", QStringLiteral("options") + sent},
        {"host=db options='--pass\\\\word=s3cret'", QStringLiteral("options") + sent},
        {"host=db options='-cp\\\\a\\\\s\\\\sword=s3cret'", QStringLiteral("options") + sent},
        {"host=db options='-c work_mem=64MB  -c\tpass\\\\word=s3cret'", QStringLiteral("options") + sent},
        {"postgresql://db/z?options=-c%20pass%5Cword%3Ds3cret", QStringLiteral("options") + sent},
        {"host=db application_name=password:s3cret", QStringLiteral("application_name") + sent},
        {"host=db user=password=s3cret", QStringLiteral("user") + sent},
        {"mypassword_s3cret", QStringLiteral("dbname") + sent},
        {"host=db shop:s3cret@db=1", QStringLiteral("接続文字列を読めません")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString refusal = ConnectionSecrets::Refusal(QString::fromUtf8(c.text));
        EXPECT_TRUE(refusal.contains(c.said)) << refusal.toStdString();
        EXPECT_FALSE(refusal.contains(QStringLiteral("s3cret"))) << refusal.toStdString();
    }
}

// What the library cannot read, and a database name that is itself a
// connection string (the server would be sent it as the name), are
// refused with what is wrong, naming no value of the string.
TEST(ConnectionSecrets, StringsThatCouldHideAPasswordAreRefused) {
    const struct {
        const char *text, *said;
    } cases[] = {
        {"host=db colour=blue", "キーワード「colour」は使えません"},
        {"postgresql://db/z?colour=blue", "キーワード「colour」は使えません"},
        {"host=db s3cret", "接続文字列を読めません"},
        {"host='db", "接続文字列を読めません"},
        {"dbname='user=shop password=s3cret'", "データベース名（dbname）に接続文字列は書けません"},
        {"host=db dbname=postgresql://u:s3cret@db/z", "データベース名（dbname）に接続文字列は書けません"},
        {"dbname=postgres://db/z", "データベース名（dbname）に接続文字列は書けません"},
        {"postgresql://db/?dbname=host%3Ddb%20password%3Ds3cret", "データベース名（dbname）に接続文字列は書けません"},
        {"postgresql://db/host%3Ddb%20user%3Dzv", "データベース名（dbname）に接続文字列は書けません"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString refusal = ConnectionSecrets::Refusal(QString::fromUtf8(c.text));
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.said))) << refusal.toStdString();
        EXPECT_FALSE(refusal.contains(QStringLiteral("s3cret")) || refusal.contains(QStringLiteral("blue")));
    }
}

TEST(ConnectionSecrets, StringsWithoutAPasswordAreTakenAndLeftUnmasked) {
    for (const char *text : {"host=db dbname=z user=zv", "host=db1 port=5432 dbname=shop user=shop",
                             "postgresql://zv@db:5432/z", "postgresql://db/z?user=zv&connect_timeout=3", "service=zorvek",
                             "host=db options='-c statement_timeout=5000' application_name=shop",
                             "postgresql://zv@[::1]:5432/z?options=-c%20work_mem%3D64MB", "postgresql://zv:@db/z",
                             "host=db dbname=y dbname=z", "shop", "",
                             // The server takes application_name as it stands, backslash and all.
                             "host=db application_name=pass\\\\word=x",
                             // An escaped blank keeps "pass" and "word=x" in one switch.
                             "host=db options='-c pass\\\\ word=x'"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ConnectionSecrets::Refusal(QString::fromUtf8(text)), QString());
        EXPECT_EQ(ConnectionSecrets::Masked(QString::fromUtf8(text)), QString::fromUtf8(text));
    }
    for (const char *text : {"パスワードが異なります。", "passwordless=1 host=db"})
        EXPECT_EQ(ConnectionSecrets::Masked(QString::fromUtf8(text)), QString::fromUtf8(text));
}
