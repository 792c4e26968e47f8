/*
 * Wraps an exclusive QButtonGroup in a group box, using the position of an item in the list as its
 * button id. The constructor, ItemIndex and SetItemIndex all rely on that id, and resizeEvent lays
 * the buttons out again whenever the box changes size.
 */
#include "radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(QStringLiteral("Item%1").arg(i));
        buttons_->addButton(button, i);
    }
    // idClicked comes from clicks, not from setChecked, which is what keeps SetItemIndex silent.
    connect(buttons_, &QButtonGroup::idClicked, this, [this] { emit Click(); });
}

int TRadioGroup::ItemIndex() const { return buttons_->checkedId(); }

QAbstractButton* TRadioGroup::Item(int index) const { return buttons_->button(index); }

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last button.
    buttons_->setExclusive(false);
    for (QAbstractButton* button : buttons_->buttons())
        button->setChecked(false);
    // Exclusiveness has to return, or several items could be selected together.
    buttons_->setExclusive(true);
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    const QList<QAbstractButton*> items = buttons_->buttons();
    if (items.isEmpty())
        return;
    // Items share the room under the caption evenly, as the group's rows.
    const int top = fontMetrics().height();
    // 4 pixels stay free at the bottom: height 120, font height 16 and 4 items give rows of 25.
    const int row = (height() - top - 4) / static_cast<int>(items.size());
    for (int i = 0; i < items.size(); ++i)
        items[i]->setGeometry(8, top + i * row, width() - 12, row);
}
