#pragma once

#include <QWidget>

#include <functional>

// An etched line with an optional caption: horizontal when wider than high,
// otherwise vertical. A vertical caption reads upwards, or downwards when it
// starts with "~". Alignment style: 0 left, 1 centre, 2 right (others left).
class CBevelLine : public QWidget
{
    Q_OBJECT

public:
    explicit CBevelLine(QWidget *parent = nullptr);

    QString Text() const { return m_caption; }
    void SetText(const QString &caption);
    int AlignStyle() const { return m_alignStyle; }
    void SetAlignStyle(int style); // the low five bits count
    bool etched() const { return m_etched; }

    struct Geometry
    {
        bool horizontal = true;
        QRect line;        // the 2-pixel line
        int angle = 0;     // 0, 90 or 270
        QString caption;   // with its spaces, without "~"
        QRect captionRect; // empty without caption
    };
    // Where line and caption go in a client rectangle, with the caption's measured size.
    static Geometry layout(const QRect &client,
                           const QString &caption,
                           int alignStyle,
                           const std::function<QSize(const QString &)> &measure);

    void paintTo(QPainter &painter);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void drawLine(QPainter &p, const QRect &line) const;
    void drawCaption(QPainter &painter, const QRect &r, const QString &caption) const;

    QString m_caption;
    int m_alignStyle = 0;
    bool m_etched = true;
};
