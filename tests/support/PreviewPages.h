#pragma once
// The page the preview window shows and how many pages its document has,
// read off its page label ("2 / 3 ページ") as the operator reads them.

#include "support/ScreenControls.h"

#include <QRegularExpression>
#include <QWidget>

namespace zv::test {

struct PreviewPages {
    int shown = -1;  // from 1; 0 for a document without pages
    int count = -1;
};

inline PreviewPages previewPages(const QWidget &preview) {
    static const QRegularExpression label(QStringLiteral("^(\\d+) / (\\d+) ページ$"));
    const QRegularExpressionMatch m = label.match(shownText(control(preview, QStringLiteral("pageLabel"))));
    if (!m.hasMatch()) return {};
    return {m.captured(1).toInt(), m.captured(2).toInt()};
}

}  // namespace zv::test
