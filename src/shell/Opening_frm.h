#pragma once
// The opening windows shown while the program starts: the standard one
// (caption "Welcome", white, with the program's name) and the one that
// shows the picture named by the setting OpeningPicture.

#include <QWidget>

class QLabel;

namespace zv {

class Opening_frm : public QWidget {
    Q_OBJECT
public:
    explicit Opening_frm(QWidget *parent = nullptr);
};

class OpeningProxy_frm : public QWidget {
    Q_OBJECT
public:
    explicit OpeningProxy_frm(QWidget *parent = nullptr);
    // Loads the picture and sizes the window to it (plus 400 twips);
    // throws DbError 481 when the file is no picture.
    void LoadPicture(const QString &file);
    QLabel *OpeningImage;
};

}  // namespace zv
