#pragma once
// The partner choice of the list windows: captioned drop-down lists of
// the class, the customer or supplier of that class and, for customers,
// one of the customer's delivery places. Leaving the class list refills
// the partner list (every partner when no class is chosen) unless it
// holds that class's partners already; leaving the customer list refills
// the places likewise. Nothing is chosen after a refill, and a list left
// as it stands keeps the choice after it.
//
//   Enter, Down   the next list, after the last one `next`
//   Up            the list before
//   F6            the code lookup of the list; its choice is selected
//   Esc           escape()
//
// The form places the captions and lists; the boxes are its children.

#include "foundation/Session.h"
#include "foundation/options.h"

#include <QObject>
#include <QVector>

class QComboBox;
class QLabel;
class QWidget;

namespace zv::analysis {

class PartnerBoxes : public QObject {
    Q_OBJECT
public:
    // Two lists (class, partner) or three (with the delivery places), of
    // the session's masters.
    PartnerBoxes(QWidget *form, const Session &session, int lists);

    QVector<QLabel *> Label;
    QVector<QComboBox *> cbox;
    QWidget *next = nullptr;
    bool sortPartnersByText = false;

    // The history windows' places: the narrow class list top left, the
    // partner list top right, the place list under it.
    void placeAtTop();

    // Captions and class list of customers or suppliers; the place list
    // is shown for customers only. The partner list keeps its entries.
    void setCustomers(bool customers);
    bool customers() const { return customers_; }

    void fillPartners(options::Reading reading = options::Reading::Always);
    void fillPlaces(options::Reading reading = options::Reading::Always);
    // The chosen codes; 0 when nothing is chosen or there is no place list.
    long partner() const;
    long place() const;

signals:
    void escape();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool hasPlaces() const { return customers_ && cbox.size() > 2; }
    void lookup(int box);
    // Enter (and Down) on list `box`: the next list, after the last `next`.
    void entered(int box);
    void left(int box);

    Session session_;
    bool customers_ = true;
};

}  // namespace zv::analysis
