// Passwords of server connection strings: found in both forms the client
// library reads, and masked wherever they stand in a text.
#include "platform/ConnectionSecrets.h"

#include <gtest/gtest.h>

using namespace zv;

TEST(ConnectionSecrets, PasswordsOfBothFormsAreFoundAndMasked) {
    const struct {
        const char *text, *masked;
    } cases[] = {
        {"host=db password=s3cret dbname=z", "host=db password=**** dbname=z"},
        {"host=db Password = 's3 c\\'ret' user=zv", "host=db Password = **** user=zv"},
        {"sslpassword=k3y host=db", "sslpassword=**** host=db"},
        {"postgresql://zv:s3cret@db:5432/z", "postgresql://zv:****@db:5432/z"},
        {"postgres://db/z?user=zv&password=s3cret", "postgres://db/z?user=zv&password=****"},
        {"接続できません: missing \"=\" after \"x\" in \"host=db password=s3cret x\"",
         "接続できません: missing \"=\" after \"x\" in \"host=db password=**** x\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(ConnectionSecrets::HoldsPassword(QString::fromUtf8(c.text)));
        EXPECT_EQ(ConnectionSecrets::Masked(QString::fromUtf8(c.text)), QString::fromUtf8(c.masked));
    }
    // As the client library reads them: keywords of a URI percent-encoded.
    for (const char *text : {"postgresql://db/z?user=zv&p%61ssword=s3cret", "postgresql:///z?host=/run&%70assword=x",
                             "postgres://zv:%73@db/z", "postgresql://db/z?ssl%70assword=k3y"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ConnectionSecrets::HoldsPassword(QString::fromUtf8(text)));
    }
    for (const char *text : {"host=db dbname=z user=zv", "postgresql://zv@db:5432/z", "service=zorvek",
                             "パスワードが異なります。", "passwordless=1 host=db"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ConnectionSecrets::HoldsPassword(QString::fromUtf8(text)));
        EXPECT_EQ(ConnectionSecrets::Masked(QString::fromUtf8(text)), QString::fromUtf8(text));
    }
}
