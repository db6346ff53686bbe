#include "platform/print/RecordingSurface.h"
#include "print/ExcelOutput.h"
#include "print/PrintDelivery.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zv::print;

namespace {

PageGeometry a4(int orientation) {
    PageGeometry g;
    g.orientation = orientation;
    g.pageTwips = orientation == 1 ? QSizeF(11906, 16838) : QSizeF(16838, 11906);
    g.printableTwips = QRectF(QPointF(0, 0), g.pageTwips);
    return g;
}

}  // namespace

TEST(ExcelOutput, PdfPagesBecomeWholePagePictures) {
    QTemporaryDir dir;
    RecordingSurface surface;
    surface.setFont(QStringLiteral("ＭＳ ゴシック"), 12);
    surface.beginPage(a4(1));
    surface.drawText(1440, 1440, QStringLiteral("請求書"));
    surface.beginPage(a4(2));
    surface.drawText(1440, 1440, QStringLiteral("２頁目"));
    const QString pdf = dir.filePath(QStringLiteral("book.pdf"));
    writePdf(surface.document(), pdf);

    QString error;
    const RecordedDocument doc = documentFromPdf({pdf}, &error);
    ASSERT_EQ(doc.pageCount(), 2) << error.toStdString();
    EXPECT_EQ(doc.page(0).geometry.orientation, 1);
    EXPECT_EQ(doc.page(1).geometry.orientation, 2);
    // The picture covers the sheet, within a dot of rendering.
    EXPECT_NEAR(doc.page(0).geometry.pageTwips.width(), 11906, 10);
    ASSERT_EQ(doc.page(0).items.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<RecordedPicture>(doc.page(0).items[0]));
}

TEST(ExcelOutput, UnreadablePdfGivesNoPagesAndAReason) {
    QTemporaryDir dir;
    QString error;
    const RecordedDocument doc = documentFromPdf({dir.filePath(QStringLiteral("missing.pdf"))}, &error);
    EXPECT_EQ(doc.pageCount(), 0);
    EXPECT_FALSE(error.isEmpty());
}
