#pragma once
#include <QGroupBox>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;

// A group box holding one radio button per item; ItemIndex -1 means none is selected.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const;
    // Selects without raising Click.
    void SetItemIndex(int index);
    QAbstractButton* Item(int index) const;

signals:
    // The user selected an item.
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QButtonGroup* buttons_;
};
