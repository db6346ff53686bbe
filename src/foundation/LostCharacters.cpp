#include "foundation/LostCharacters.h"

#include "platform/Cp932.h"

namespace zv {

namespace {
constexpr int PlacesShown = 20;
}  // namespace

void LostCharacters::note(const QString &record, const QString &field, QStringView text) {
    const QString lost = cp932::uncarried(text);
    if (lost.isEmpty()) return;
    if (++count_ <= PlacesShown) places_ << QStringLiteral("%1の%2「%3」").arg(record, field, lost);
}

QString LostCharacters::report() const {
    if (isEmpty()) return {};
    QString text = QStringLiteral("シフトJIS にない文字は「?」として書き出しました（%1 か所）：\n").arg(count_);
    text += places_.join(u'\n');
    if (count_ > PlacesShown) text += QStringLiteral("\nほか %1 か所").arg(count_ - PlacesShown);
    return text;
}

}  // namespace zv
