#pragma once

#include <QWidget>

class CPicture;

// The image dialog's picture: the document's face photo or map, scaled into the area.
class ImageArea : public QWidget
{
public:
    ImageArea(const CPicture &picture, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const CPicture &m_picture;
};
