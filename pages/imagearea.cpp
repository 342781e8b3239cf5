/*
 * Paints a picture it does not own: each repaint reads the referenced image again, so the CPicture
 * must outlive the widget.
 */
#include "pages/imagearea.h"

#include "pages/maindlgrules.h"
#include "record/picture.h"

#include <QPainter>

ImageArea::ImageArea(const CPicture &picture, QWidget *parent)
    : QWidget(parent)
    , m_picture(picture)
{
    setObjectName(QStringLiteral("IDC_IMAGE"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    MainPageRules::drawPhoto(p, rect(), m_picture.Image(), palette().color(QPalette::Button));
}
