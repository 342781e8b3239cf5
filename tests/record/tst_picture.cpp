#include "record/picture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

// A 32 x 16 JPEG, red on its left half and blue on its right, as a phone stores it: the
// pixels as the sensor saw them and an EXIF orientation saying how to turn them.
QByteArray phoneJpeg(int orientation)
{
    QImage image(32, 16, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);

    // APP1 "Exif", big-endian TIFF header, one IFD entry: 0x0112 orientation, SHORT, 1.
    const char exif[] = {'\xFF', '\xE1', 0, 34, 'E', 'x', 'i', 'f', 0, 0,
                         'M',    'M',    0, 42, 0,   0,   0,   8,   0, 1,
                         0x01,   0x12,   0, 3,  0,   0,   0,   1,   0, char(orientation),
                         0,      0,      0, 0,  0,   0};
    jpeg.insert(2, QByteArray(exif, sizeof exif)); // right after SOI
    return jpeg;
}

bool isRed(QRgb c)
{
    return qRed(c) > 200 && qBlue(c) < 60;
}

struct Orientation
{
    int tag;
    QSize size;
    QPoint redAt; // a point that must be red once turned upright
    QPoint blueAt;
};

class PictureOrientation : public ::testing::TestWithParam<Orientation>
{};

void expectUpright(const QImage &image, const Orientation &o)
{
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), o.size);
    EXPECT_TRUE(isRed(image.pixel(o.redAt)));
    EXPECT_FALSE(isRed(image.pixel(o.blueAt)));
}

TEST_P(PictureOrientation, BytesFromTheStoreAreShownUpright)
{
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromData(phoneJpeg(GetParam().tag)));
    expectUpright(picture.Image(), GetParam());
}

TEST_P(PictureOrientation, AFileChosenInTheImageDialogIsShownUpright)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(phoneJpeg(GetParam().tag));
    file.close();
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(path));
    expectUpright(picture.Image(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Exif,
    PictureOrientation,
    ::testing::Values(Orientation{1, {32, 16}, {4, 8}, {28, 8}},  // as stored
                      Orientation{6, {16, 32}, {8, 4}, {8, 28}},  // turned right: left on top
                      Orientation{3, {32, 16}, {28, 8}, {4, 8}},  // upside down
                      Orientation{8, {16, 32}, {8, 28}, {8, 4}}), // turned left
    [](const auto &info) { return "orientation" + std::to_string(info.param.tag); });

} // namespace
