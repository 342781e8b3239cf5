// The employee's face photo and map at registration and master copy: the numbers sent, the
// images stored, the copies' files removed once no longer attached.
#include "suite/schema/comerror.h"
#include "tests/common/docfixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

constexpr qint32 Open = 40001231;

// Encoded in memory, so no file is needed to seed the store. The 4 by 3 size is what
// LoadingShowsBothPictures checks. JPEG is lossy, so exact pixel colours are only compared on the
// BMP face; the JPEG map is checked by its size.
QByteArray imageBytes(const char *format, QRgb colour)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Each test starts with employee 0001 open, carrying a red BMP face and a blue JPEG map that are
// already in the store.
class ImageTest : public DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked about here before anything is seeded.
        if (IsSkipped() || HasFatalFailure())
            return;
        MasterWriter w(m_path);
        // The numbers the store gives out are kept as the expected values of the tests. They must
        // go into the seeded record before it is opened.
        m_face = w.AddImage(imageBytes("BMP", qRgb(255, 0, 0)));
        m_map = w.AddImage(imageBytes("JPEG", qRgb(0, 0, 255)));
        seed(QStringLiteral("0001"),
             QStringLiteral("一"),
             {{20200101, Open}},
             {{QStringLiteral("EmployeeImgID1"), Variant(m_face)},
              {QStringLiteral("EmployeeImgID2"), Variant(m_map)}});
        open(QStringLiteral("0001"));
    }

    // The QFile closes when it goes out of scope, so the bytes are on disk before the caller uses
    // the path.
    QString writeFile(const QByteArray &bytes, const char *name)
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    // Reads a column from the employee recordset of the latest logged registration. There must be
    // one, as last() may not be called on an empty list, so the tests assert Register first.
    qint32 sentNumber(const char *column)
    {
        const RecordsetPtr &e = m_log.registrations.last().employee;
        e->moveFirst();
        return e->value(QLatin1String(column)).toInt32();
    }

    // Goes with the fixture, taking the files of writeFile along.
    QTemporaryDir m_dir;
    qint32 m_face = 0, m_map = 0;
};

TEST_F(ImageTest, LoadingShowsBothPictures)
{
    EXPECT_EQ(m_doc->GetImageNumber(CM7310Doc::FacePhoto), m_face);
    EXPECT_EQ(m_doc->GetImageNumber(CM7310Doc::MapImage), m_map);
    ASSERT_FALSE(m_doc->GetPicture(CM7310Doc::FacePhoto).IsEmpty());
    EXPECT_EQ(m_doc->GetPicture(CM7310Doc::FacePhoto).Image().pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_EQ(m_doc->GetPicture(CM7310Doc::MapImage).Image().size(), QSize(4, 3));
}

// With nothing attached, the numbers loaded with the record go back as they came and the store is
// not called at all.
TEST_F(ImageTest, RegisteringWithoutAttachingSendsTheNumbersUnchanged)
{
    ASSERT_TRUE(m_doc->Register(m_doc->GetRecord(), false, false));
    EXPECT_EQ(sentNumber("EmployeeImgID1"), m_face);
    EXPECT_EQ(sentNumber("EmployeeImgID2"), m_map);
    EXPECT_EQ(m_log.count(QStringLiteral("StoreImageData")), 0);
}

TEST_F(ImageTest, ClearingAnImageSendsZero)
{
    // An empty path is accepted and takes the picture away, unlike the unreadable file in the next
    // test.
    ASSERT_TRUE(m_doc->SetImageFile(CM7310Doc::MapImage, QString()));
    EXPECT_TRUE(m_doc->GetPicture(CM7310Doc::MapImage).IsEmpty());
    ASSERT_TRUE(m_doc->Register(m_doc->GetRecord(), false, false));
    EXPECT_EQ(sentNumber("EmployeeImgID1"), m_face);
    EXPECT_EQ(sentNumber("EmployeeImgID2"), 0);
}

// The file exists and is named .bmp, so the refusal has to come from its content. Number, attached
// path and shown picture must all stay as loaded.
TEST_F(ImageTest, AnUnreadableFileIsRefusedAndChangesNothing)
{
    const QString bad = writeFile("not an image", "bad.bmp");
    EXPECT_FALSE(m_doc->SetImageFile(CM7310Doc::FacePhoto, bad));
    EXPECT_TRUE(m_doc->GetImageFile(CM7310Doc::FacePhoto).isEmpty());
    EXPECT_EQ(m_doc->GetImageNumber(CM7310Doc::FacePhoto), m_face);
    EXPECT_EQ(m_doc->GetPicture(CM7310Doc::FacePhoto).Image().pixelColor(0, 0), QColor(255, 0, 0));
}

struct StoreCase
{
    const char *name;
    std::optional<qint32> answer; // none: the real store's number
    // True where the store's answer is no usable number, so the record must go out with the one it
    // had.
    bool keepsOld;
};

class ReplacedImage
    : public ImageTest
    , public ::testing::WithParamInterface<StoreCase>
{};

// The store is handed the old number and its answer decides what is sent: 0 and -1 leave m_face in
// the record, while the real store's answer replaces it.
TEST_P(ReplacedImage, StoresTheAttachmentUnderTheCurrentNumber)
{
    const QByteArray bytes = imageBytes("JPEG", qRgb(0, 255, 0));
    ASSERT_TRUE(m_doc->SetImageFile(CM7310Doc::FacePhoto, writeFile(bytes, "new.jpg")));
    // Set before Register, since attaching alone stores nothing.
    m_log.storeAnswer = GetParam().answer;
    ASSERT_TRUE(m_doc->Register(m_doc->GetRecord(), false, false));
    ASSERT_EQ(m_log.stored.size(), 1);
    EXPECT_EQ(m_log.stored.first().number, m_face);
    // The file's own bytes are expected; decoding and saving the JPEG again could change them.
    EXPECT_EQ(m_log.stored.first().bytes, bytes);
    const qint32 expected = GetParam().keepsOld ? m_face : m_log.stored.first().answer;
    EXPECT_EQ(sentNumber("EmployeeImgID1"), expected);
    // Needed for the last case, where the expected value is the store's own answer and a 0 would
    // otherwise match itself.
    EXPECT_GT(expected, 0);
    EXPECT_EQ(sentNumber("EmployeeImgID2"), m_map);
}

INSTANTIATE_TEST_SUITE_P(Table,
                         ReplacedImage,
                         ::testing::Values(StoreCase{"StoreAnswersZero", 0, true},
                                           StoreCase{"StoreAnswersNegative", -1, true},
                                           StoreCase{"StoreAnswersItsNumber", std::nullopt, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ImageTest, MasterCopyStoresBothImagesUnderNewNumbers)
{
    // Taken while 0001 is still open; the copy is this page with another code and a start date of
    // 0.
    CDisplayInfo page = m_doc->GetRecord();
    m_doc->SetMode(CM7310Doc::ModeNew);
    // Turns the stored pictures into attached files: the number drops to 0 and a path appears, so
    // Register treats them like new attachments.
    m_doc->PrepareImagesForCopy();
    EXPECT_EQ(m_doc->GetImageNumber(CM7310Doc::FacePhoto), 0);
    EXPECT_FALSE(m_doc->GetImageFile(CM7310Doc::FacePhoto).isEmpty());
    EXPECT_FALSE(m_doc->GetImageFile(CM7310Doc::MapImage).isEmpty());
    page.EmployeeCode = QStringLiteral("0002");
    page.EmployeeStartDate = 0;
    ASSERT_TRUE(m_doc->Register(page, false, false));
    ASSERT_EQ(m_log.stored.size(), 2);
    // Number 0 makes the store give out a new one. Storing under m_face or m_map would touch the
    // source's pictures.
    EXPECT_EQ(m_log.stored.at(0).number, 0);
    EXPECT_EQ(m_log.stored.at(1).number, 0);
    const qint32 face = sentNumber("EmployeeImgID1");
    const qint32 map = sentNumber("EmployeeImgID2");
    EXPECT_GT(face, 0);
    EXPECT_GT(map, 0);
    for (qint32 n : {face, map}) {
        EXPECT_NE(n, m_face);
        EXPECT_NE(n, m_map);
    }
    // The source keeps its own images.
    ASSERT_FALSE(m_doc->LookupCode(QStringLiteral("0001")));
    // Both codes are registered by now; LookupCode is expected to answer false for them, and
    // LoadRecord then brings the record in.
    ASSERT_TRUE(m_doc->LoadRecord(false));
    EXPECT_EQ(m_doc->GetImageNumber(CM7310Doc::FacePhoto), m_face);
    EXPECT_EQ(m_doc->GetImageNumber(CM7310Doc::MapImage), m_map);
    EXPECT_EQ(m_doc->GetPicture(CM7310Doc::FacePhoto).Image().pixelColor(0, 0), QColor(255, 0, 0));
    ASSERT_FALSE(m_doc->LookupCode(QStringLiteral("0002")));
    ASSERT_TRUE(m_doc->LoadRecord(false));
    EXPECT_EQ(m_doc->GetImageNumber(CM7310Doc::FacePhoto), face);
    EXPECT_EQ(m_doc->GetPicture(CM7310Doc::FacePhoto).Image().pixelColor(0, 0), QColor(255, 0, 0));
}

// The copies master copy makes of the stored images are the document's own: they
// go once stored, or when the copy is abandoned.
enum class CopyEnd { Registered, Reset, Closed };

class MasterCopyFiles
    : public ImageTest
    , public ::testing::WithParamInterface<CopyEnd>
{};

TEST_P(MasterCopyFiles, AreRemovedWhenNoLongerAttached)
{
    CDisplayInfo page = m_doc->GetRecord();
    m_doc->SetMode(CM7310Doc::ModeNew);
    m_doc->PrepareImagesForCopy();
    // The paths are noted now because the document may no longer give them later, and in the
    // Closed case it is gone.
    const QStringList copies = {m_doc->GetImageFile(CM7310Doc::FacePhoto),
                                m_doc->GetImageFile(CM7310Doc::MapImage)};
    // Without this check the last loop would also pass for files that were never made.
    for (const QString &copy : copies)
        ASSERT_TRUE(QFile::exists(copy)) << copy.toStdString();
    switch (GetParam()) {
    case CopyEnd::Registered:
        page.EmployeeCode = QStringLiteral("0002");
        page.EmployeeStartDate = 0;
        ASSERT_TRUE(m_doc->Register(page, false, false));
        // Two stored images show that the files were still there when Register read them, and were
        // removed only afterwards.
        ASSERT_EQ(m_log.stored.size(), 2);
        break;
    case CopyEnd::Reset:
        m_doc->SetMode(CM7310Doc::ModeEmpty);
        break;
    case CopyEnd::Closed:
        // m_doc is null from here on, so the checks below use only the noted paths.
        m_doc.reset();
        break;
    }
    for (const QString &copy : copies)
        EXPECT_FALSE(QFile::exists(copy)) << copy.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table,
                         MasterCopyFiles,
                         ::testing::Values(CopyEnd::Registered, CopyEnd::Reset, CopyEnd::Closed),
                         [](const auto &info) {
                             // A further CopyEnd value needs its own branch: it would fall through
                             // to "Closed", and googletest does not accept the same name twice.
                             return std::string(info.param == CopyEnd::Registered ? "Registered"
                                                : info.param == CopyEnd::Reset    ? "Reset"
                                                                                  : "Closed");
                         });

// Passes through both registering and closing, which remove the document's own copies, with a file
// that was attached by path.
TEST_F(ImageTest, AttachedFilesOfTheUserAreNeverRemoved)
{
    const QString path = writeFile(imageBytes("BMP", qRgb(1, 2, 3)), "own.bmp");
    ASSERT_TRUE(m_doc->SetImageFile(CM7310Doc::FacePhoto, path));
    ASSERT_TRUE(m_doc->Register(m_doc->GetRecord(), false, false));
    m_doc.reset();
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(ImageTest, MasterCopyWithAFailingStoreChangesNothing)
{
    m_doc->SetMode(CM7310Doc::ModeNew);
    // Only loading the map fails. A face already copied by then must not stay attached, so both
    // numbers and both paths are checked after the throw.
    m_log.failLoad = m_map;
    EXPECT_THROW(m_doc->PrepareImagesForCopy(), ComError);
    EXPECT_EQ(m_doc->GetImageNumber(CM7310Doc::FacePhoto), m_face);
    EXPECT_EQ(m_doc->GetImageNumber(CM7310Doc::MapImage), m_map);
    EXPECT_TRUE(m_doc->GetImageFile(CM7310Doc::FacePhoto).isEmpty());
    EXPECT_TRUE(m_doc->GetImageFile(CM7310Doc::MapImage).isEmpty());
}

TEST_F(ImageTest, AVanishedAttachmentKeepsTheStoredImage)
{
    const QString path = writeFile(imageBytes("BMP", qRgb(1, 2, 3)), "gone.bmp");
    ASSERT_TRUE(m_doc->SetImageFile(CM7310Doc::FacePhoto, path));
    // Removed after SetImageFile has accepted it, so only Register can notice. It still succeeds,
    // stores nothing and sends the old number.
    QFile::remove(path);
    ASSERT_TRUE(m_doc->Register(m_doc->GetRecord(), false, false));
    EXPECT_EQ(m_log.count(QStringLiteral("StoreImageData")), 0);
    EXPECT_EQ(sentNumber("EmployeeImgID1"), m_face);
}

} // namespace
