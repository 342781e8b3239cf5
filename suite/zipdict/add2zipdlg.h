#pragma once

#include "suite/zipdict/zipdictwindow.h"

#include <array>

class QLineEdit;

// Search by address: prefecture, then municipality, then town. The list shows the
// level of the field being typed in, narrowed by the names or readings typed so far.
class Add2ZipDlg : public ZipDictWindow
{
    Q_OBJECT

public:
    // address: a prefecture followed directly by a municipality, either may be partial.
    Add2ZipDlg(QWidget *parent, const QString &address, int pointSize);

    QLineEdit *Field(int level) const { return m_fields.at(size_t(level)); }
    int Level() const { return m_level; }

protected:
    void enterPressed(QLineEdit *field) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setLevel(int level);
    void search();
    void splitAddress(const QString &address);

    std::array<QLineEdit *, 3> m_fields{};
    int m_level = 0;
};
