#include "suite/host/startprefetch.h"

#include "suite/host/hostoptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <system_error>

namespace {

// A file mapped read-only for the length of a scope.
class MappedFile
{
public:
    explicit MappedFile(const std::string &path)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat info
        {};
        if (::fstat(fd, &info) == 0 && info.st_size > 0) {
            void *data = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (data != MAP_FAILED) {
                m_data = static_cast<const char *>(data);
                m_size = size_t(info.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedFile()
    {
        if (m_data)
            ::munmap(const_cast<char *>(m_data), m_size);
    }
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    // size bytes at offset, or null where the file is shorter.
    const char *At(uint64_t offset, uint64_t size) const
    {
        if (!m_data || offset > m_size || size > m_size - offset)
            return nullptr;
        return m_data + offset;
    }

private:
    const char *m_data = nullptr;
    size_t m_size = 0;
};

// The file offset of a virtual address, through the loadable segment that holds it.
bool fileOffset(const Elf64_Phdr *segments, int count, uint64_t address, uint64_t *offset)
{
    for (int i = 0; i < count; ++i) {
        const Elf64_Phdr &s = segments[i];
        if (s.p_type == PT_LOAD && address >= s.p_vaddr && address - s.p_vaddr < s.p_filesz) {
            *offset = s.p_offset + (address - s.p_vaddr);
            return true;
        }
    }
    return false;
}

// The dynamic section of a 64-bit ELF file, or null.
const Elf64_Dyn *dynamicSection(const MappedFile &file,
                                const Elf64_Phdr **segments,
                                int *count,
                                size_t *entries)
{
    const auto *header = reinterpret_cast<const Elf64_Ehdr *>(file.At(0, sizeof(Elf64_Ehdr)));
    if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0
        || header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_phentsize != sizeof(Elf64_Phdr))
        return nullptr;
    *count = header->e_phnum;
    *segments = reinterpret_cast<const Elf64_Phdr *>(
        file.At(header->e_phoff, uint64_t(*count) * sizeof(Elf64_Phdr)));
    if (!*segments)
        return nullptr;
    for (int i = 0; i < *count; ++i) {
        const Elf64_Phdr &s = (*segments)[i];
        if (s.p_type == PT_DYNAMIC) {
            *entries = s.p_filesz / sizeof(Elf64_Dyn);
            return reinterpret_cast<const Elf64_Dyn *>(file.At(s.p_offset, s.p_filesz));
        }
    }
    return nullptr;
}

// Where the process may make no more threads, the work is left to its first use on the main
// thread: the start is slower, never refused.
template<typename Work>
std::thread startThread(Work &&work)
{
    try {
        return std::thread(std::forward<Work>(work));
    } catch (const std::system_error &) {
        return {};
    }
}

void readFontConfiguration()
{
    // The library Qt's font database is built on, already loaded with Qt; skipped where Qt
    // uses another.
    using Init = int (*)();
    auto init = reinterpret_cast<Init>(::dlsym(RTLD_DEFAULT, "FcInit"));
    if (!init)
        return;
    // The configuration's numbers are read through the locale, which the application object
    // sets for the process meanwhile: this thread reads with a "C" locale of its own.
    const locale_t own = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const locale_t previous = own ? ::uselocale(own) : locale_t(nullptr);
    init();
    if (own) {
        ::uselocale(previous);
        ::freelocale(own);
    }
}

} // namespace

StartPrefetch::StartPrefetch()
    : m_fonts(startThread(&readFontConfiguration))
{}

void StartPrefetch::LoadLibrariesOf(const QString &moduleFile)
{
    if (moduleFile.isEmpty() || m_libraries.joinable())
        return;
    const std::string module = QFile::encodeName(moduleFile).toStdString();
    const std::string folder = QFile::encodeName(QFileInfo(moduleFile).absolutePath()).toStdString();
    m_libraries = startThread([this, module, folder] {
        // Those of the module's own folder, where it finds them ($ORIGIN); the system's are
        // loaded with Qt or with these.
        for (const std::string &name : NeededLibraries(module)) {
            const std::string path = folder + '/' + name;
            if (::access(path.c_str(), R_OK) != 0)
                continue;
            // The flags QLibrary loads the module with: the same objects, the same scopes.
            if (void *handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL))
                m_handles.push_back(handle);
        }
    });
}

StartPrefetch::~StartPrefetch()
{
    WaitForFonts();
    ReleaseLibraries();
}

QString StartPrefetch::ModuleFileFor(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Qt's own options (-platform ...) are not the host's: then nothing is begun early.
    const HostOptions options = HostOptions::Parse(arguments);
    if (!options.error.isEmpty())
        return {};
    // The program's folder, as QCoreApplication::applicationDirPath() will read it.
    const QDir folder = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).dir();
    for (const QString &name : {QStringLiteral("lib%1.so").arg(options.module), options.module}) {
        if (!name.isEmpty() && QFileInfo(folder.filePath(name)).isFile())
            return folder.filePath(name);
    }
    return {};
}

void StartPrefetch::LoadImagePlugins()
{
    // A PNG of one transparent pixel.
    static const uchar pixel[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00,
                                  0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01,
                                  0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f,
                                  0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41,
                                  0x54, 0x78, 0x9c, 0x63, 0x60, 0x00, 0x02, 0x00, 0x00, 0x05,
                                  0x00, 0x01, 0x7a, 0x5e, 0xab, 0x3f, 0x00, 0x00, 0x00, 0x00,
                                  0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    (void) QImage::fromData(pixel, int(sizeof pixel), "PNG");
}

void StartPrefetch::WaitForFonts()
{
    if (m_fonts.joinable())
        m_fonts.join();
}

void StartPrefetch::WaitForLibraries()
{
    if (m_libraries.joinable())
        m_libraries.join();
}

void StartPrefetch::ReleaseLibraries()
{
    WaitForLibraries();
    for (void *handle : m_handles)
        ::dlclose(handle);
    m_handles.clear();
}

std::vector<std::string> StartPrefetch::NeededLibraries(const std::string &file)
{
    const MappedFile mapped(file);
    const Elf64_Phdr *segments = nullptr;
    int count = 0;
    size_t entries = 0;
    const Elf64_Dyn *dynamic = dynamicSection(mapped, &segments, &count, &entries);
    if (!dynamic)
        return {};
    uint64_t strings = 0;
    uint64_t stringsSize = 0;
    for (size_t i = 0; i < entries && dynamic[i].d_tag != DT_NULL; ++i) {
        if (dynamic[i].d_tag == DT_STRTAB)
            strings = dynamic[i].d_un.d_ptr;
        else if (dynamic[i].d_tag == DT_STRSZ)
            stringsSize = dynamic[i].d_un.d_val;
    }
    uint64_t offset = 0;
    if (!fileOffset(segments, count, strings, &offset))
        return {};
    const char *table = mapped.At(offset, stringsSize);
    if (!table)
        return {};
    std::vector<std::string> needed;
    for (size_t i = 0; i < entries && dynamic[i].d_tag != DT_NULL; ++i) {
        if (dynamic[i].d_tag != DT_NEEDED || dynamic[i].d_un.d_val >= stringsSize)
            continue;
        const char *name = table + dynamic[i].d_un.d_val;
        needed.emplace_back(name, strnlen(name, stringsSize - dynamic[i].d_un.d_val));
    }
    return needed;
}
