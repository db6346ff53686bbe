#pragma once
// What an operator reads on a screen: whether a control's text is shown
// whole (its width by the font's metrics fits the control), and the texts
// painted into the windows while a test runs.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVector>
#include <functional>

namespace zv::test {

// The text of a label or button fits its control, or says why not.
inline QString cutText(const QWidget *control) {
    QString text;
    int room = 0;
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        text = label->text();
        room = label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        text = button->text();
        // The text is drawn in the part of the button the style leaves it.
        QStyleOptionButton option;
        option.initFrom(button);
        const QStyle::SubElement contents = qobject_cast<const QCheckBox *>(button)      ? QStyle::SE_CheckBoxContents
                                            : qobject_cast<const QRadioButton *>(button) ? QStyle::SE_RadioButtonContents
                                                                                         : QStyle::SE_PushButtonContents;
        room = button->style()->subElementRect(contents, &option, button).width();
    }
    text.remove(QLatin1Char('&'));
    int needed = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        needed = qMax(needed, control->fontMetrics().horizontalAdvance(line));
    if (needed <= room) return {};
    return QStringLiteral("\"%1\" needs %2 px, %3 has %4").arg(text).arg(needed).arg(control->objectName()).arg(room);
}

// Records every text painted by the labels that `watched` picks, with
// whether it fitted, in the order painted.
class PaintedTexts : public QObject {
public:
    struct Painted {
        QString text;
        QString cut;  // empty: shown whole
    };
    explicit PaintedTexts(std::function<bool(const QLabel *)> watched) : watched_(std::move(watched)) {
        qApp->installEventFilter(this);
    }
    ~PaintedTexts() override { qApp->removeEventFilter(this); }
    QVector<Painted> painted;
    QStringList texts() const {
        QStringList t;
        for (const Painted &p : painted)
            if (t.isEmpty() || t.last() != p.text) t << p.text;
        return t;
    }
    QStringList cut() const {
        QStringList c;
        for (const Painted &p : painted)
            if (!p.cut.isEmpty() && !c.contains(p.cut)) c << p.cut;
        return c;
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            if (const auto *label = qobject_cast<const QLabel *>(object); label && watched_(label))
                painted.append({label->text(), cutText(label)});
        return false;
    }

private:
    std::function<bool(const QLabel *)> watched_;
};

}  // namespace zv::test
