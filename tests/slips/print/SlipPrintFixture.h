#pragma once
// Delivery-note tests: a fiscal year opened as the session's database, the printers of
// the print tests with the PDF entry chosen (every print also leaves its
// recording in PB::LastDocument), messages caught in a list, and stored
// sales slips written the way saving a slip stores them.

#include "foundation/Values.h"
#include "platform/db/Recordset.h"
#include "print/FM.h"
#include "print/PrintTestSupport.h"
#include "print/Prt_frm.h"
#include "support/PrinterChoice.h"
#include "slips/entry/SlipDraft.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLines.h"
#include "slips/entry/SlipRegister.h"
#include "support/ModalAnswer.h"
#include "support/PdfReading.h"
#include "support/PreviewPages.h"
#include "support/TestData.h"
#include "slips/SlipTestSession.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

namespace zv::test {

// One line of a stored sales slip.
struct StoredLine {
    QString hinCode{};
    QString hinNamae{};
    Currency suu = 1;
    Currency uTanka;
    Currency uGaku;
    Currency zeiGaku;
    int zeiFlag = 1;  // 1 tax added, 2 included
    int kubun = 0;
    QString sizCode = QStringLiteral("1");
    QString sizNamae = QStringLiteral("720ml");
    int tniCode = 1;
};

// The header of a stored sales slip.
struct StoredSlip {
    long dno = 1;
    long torCode = 100;
    long nouCode = 0;
    QDate hizuke = QDate(2024, 6, 10);
    long tanCode = 0;
    long takCode = 0;
    int koguchi = 0;
    QString tekiyo{};
    int eigCode = 1;
};

class SlipPrintTest : public ::testing::Test, protected CaughtPrints {
protected:
    void SetUp() override {
        data.makeYear(2024);
        session.MasterDB = data.openYear(2024);
        session.gNendo = 2024;
        session.gCalendarMode = 2;
        session.gEigCode = 1;
        session.gSlipLayout = session.gSlipLayoutSetting = 0;
        session.gSlipIssuer = 0;
        exec("INSERT INTO Eig (Code, Namae) VALUES (1, '本店')");
        exec("INSERT INTO Tni (Code, Namae) VALUES (1, '本')");

        ASSERT_TRUE(pdfFolder.isValid());
        catchPrints({laserPrinter(), dotPrinter()}, {}, pdfFolder.path());
        dialog::SetDefaultPrinter(print::pdfPrinterName());
    }
    void TearDown() override {
        releasePrints();
        session.MasterDB.reset();
    }

    void exec(const QString &sql, const QVariantList &params = {}) { session.db().execute(sql, params); }

    void addCustomer(long code, const QString &namae, int zeituuchi, const QString &tenmei = QString(),
                     const QString &contact = QString(), int keishoCode = 1) {
        exec("INSERT INTO Tor (Code, Namae, Tenmei, Ttantou, KeishoCode, ChiCode, Yubin, Addr1, Addr2, Zeituuchi) "
             "VALUES (?, ?, ?, ?, ?, 1, '5300001', '大阪市北区梅田1-1', '梅田ビル3F', ?)",
             {qlonglong(code), namae, tenmei, contact, keishoCode, zeituuchi});
    }
    void addProduct(const QString &code, const QString &namae, long makCode = 0, Currency teika = Currency()) {
        QString typed = code;
        QString size = QStringLiteral("1");
        const QString hin = Utility::PadCode13(typed);
        exec("INSERT INTO Hin (Code, Namae, MakCode) VALUES (?, ?, ?)", {hin, namae, qlonglong(makCode)});
        exec("INSERT INTO Siz (HinCode, Code, Namae, Teika) VALUES (?, ?, '720ml', ?)",
             {hin, Utility::PadCode13(size), teika.toVariant()});
    }

    // Stores the slip as saving it does: codes in stored form, lines
    // numbered from 1, not yet posted.
    void storeSlip(const StoredSlip &s, const QList<StoredLine> &lines) {
        db::Transaction t(session.db());
        exec("INSERT INTO Dur (Dno, Hizuke, TanCode, TbnCode, TorCode, Tekiyo, SNo, Kubun, NouCode, TakCode, Koguchi, "
             "Point, EigCode) VALUES (?, ?, ?, 0, ?, ?, 0, 0, ?, ?, ?, 0, ?)",
             {qlonglong(s.dno), db::dateParam(s.hizuke), qlonglong(s.tanCode), qlonglong(s.torCode),
              dbAccess::EmptyToSpace(s.tekiyo), qlonglong(s.nouCode), qlonglong(s.takCode), s.koguchi, s.eigCode});
        int eda = 0;
        for (const StoredLine &l : lines) {
            QString hin = l.hinCode;
            QString siz = l.sizCode;
            exec("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, STanka, "
                 "SGaku, UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, -1)",
                 {qlonglong(s.dno), ++eda, l.kubun, db::dateParam(s.hizuke), Utility::PadCode13(hin),
                  dbAccess::EmptyToSpace(l.hinNamae), Utility::PadCode13(siz), dbAccess::EmptyToSpace(l.sizNamae),
                  l.tniCode, l.suu.toVariant(), l.uTanka.toVariant(), l.uGaku.toVariant(), qlonglong(s.torCode),
                  l.zeiGaku.toVariant(), l.zeiFlag, s.eigCode, s.hizuke.month()});
        }
        t.commit();
    }

    // Saves a new sales slip of the customer (or one-time customer) dated
    // 2024-06-10 through the slip entry's save, one line per line given;
    // the number it is stored under.
    long saveSalesSlip(long torCode, const QList<StoredLine> &given, const slips::OneTimePartner &oneTime = {}) {
        slips::SlipLines lines(int(given.size()));
        for (int i = 0; i < given.size(); ++i) {
            const StoredLine &g = given[i];
            slips::SlipLine &l = lines[i];
            l.Kubun = g.kubun;
            l.HinCode = g.hinCode;
            l.HinNamae = g.hinNamae;
            l.SizCode = g.sizCode;
            l.SizNamae = g.sizNamae;
            l.TniCode = g.tniCode;
            l.Suu = g.suu;
            l.UTanka = g.uTanka;
            l.Gaku = g.uGaku;
            l.UGaku = g.uGaku;
            l.ZeiGaku = g.zeiGaku;
            l.ZeiFlag = g.zeiFlag;
        }
        slips::SlipDraft d;
        d.kind = slips::SlipKind::of(QStringLiteral("Dur"));
        d.number = 1;
        d.date = QDate(2024, 6, 10);
        d.getudo = QStringLiteral("6");
        d.partnerCode = torCode;
        d.oneTime = oneTime;
        d.lines = &lines;
        const slips::RegisterResult saved = slips::RegisterSlip(session, d);
        EXPECT_TRUE(saved.saved) << saved.message.toStdString();
        return saved.number;
    }

    // Lines named "商品1"... of product codes 1001..., amount n x 100 and
    // tax n x 10 for line n.
    static QList<StoredLine> numberedLines(int count, int zeiFlag = 1) {
        QList<StoredLine> lines;
        for (int n = 1; n <= count; ++n)
            lines << StoredLine{QString::number(1000 + n), QStringLiteral("商品%1").arg(n), Currency(n), Currency(100),
                                Currency(n * 100), Currency(n * 10), zeiFlag};
        return lines;
    }

    // The pages the printer was last given to build.
    const print::RecordedDocument &doc() const { return prints->last(); }
    // The text standing at exactly (x, y) on a page, trimmed; nullopt
    // when nothing stands there.
    std::optional<QString> textAt(int page, double x, double y) const {
        for (const auto &t : doc().texts(page))
            if (t.x == x && t.y == y) return t.text.trimmed();
        return std::nullopt;
    }
    // The texts of a page standing at x, top to bottom, trimmed.
    QStringList textsDownAt(int page, double x) const {
        QList<std::pair<double, QString>> at;
        for (const auto &t : doc().texts(page))
            if (t.x == x) at << std::pair{t.y, t.text.trimmed()};
        std::sort(at.begin(), at.end());
        QStringList out;
        for (const auto &[y, text] : at) out << text;
        return out;
    }
    bool pageHas(int page, const QString &text) const {
        for (const auto &t : doc().texts(page))
            if (t.text.contains(text)) return true;
        return false;
    }
    QStringList pdfFiles() const { return pdfFilesIn(pdfFolder.path()); }

    TestData data;
    Session session;
    QTemporaryDir pdfFolder;
};

// The modal windows a call opens, answered in turn: each action gets its
// window (the chooser, the printer choice...); a window beyond the last
// action is closed.
class InTurn {
public:
    using Action = std::function<void(QWidget *)>;
    explicit InTurn(QList<Action> actions) : actions_(std::move(actions)), modal_([this](QWidget *w) { answer(w); }) {}
    int answered() const { return next_; }
    // The captions of the windows that opened, in order.
    const QStringList &titles() const { return titles_; }

private:
    void answer(QWidget *w) {
        titles_ << w->windowTitle().trimmed();  // a scaled form's caption begins with a blank
        if (next_ < actions_.size()) actions_[next_++](w);
        else w->close();
    }
    QList<Action> actions_;
    int next_ = 0;
    QStringList titles_;
    ModalAnswer modal_;
};

// The printer choice answered with "OK" or "ｷｬﾝｾﾙ".
inline InTurn::Action printerOk() {
    return [](QWidget *w) {
        auto *choice = qobject_cast<Prt_frm *>(w);
        ASSERT_TRUE(choice);
        pressOk(*choice);
    };
}
inline InTurn::Action printerCancel() {
    return [](QWidget *w) {
        auto *choice = qobject_cast<Prt_frm *>(w);
        ASSERT_TRUE(choice);
        pressCancel(*choice);
    };
}

// The preview window: its pages counted into `pages`, then closed.
inline InTurn::Action countPreviewPages(int &pages) {
    return [&pages](QWidget *w) {
        auto *preview = qobject_cast<FM *>(w);
        ASSERT_TRUE(preview);
        pages = previewPages(*preview).count;
        preview->close();
    };
}

// The text of a PDF file as pdftotext lays it out.
inline QString pdfText(const QString &path) { return pdfToText(path, {"-layout"}); }

}  // namespace zv::test
