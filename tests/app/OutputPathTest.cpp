#include "tests/app/BareMachine.h"
#include "tests/reportcard/CardFixture.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/TempStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The commands that write a file named by --output, each given the store and that name.
struct Writer
{
    const char *name;
    const char *ending;
    QStringList (*arguments)(const QString &store, const QString &output);
};

const Writer writers[] = {
    {"Export", ".xlsx",
     [](const QString &store, const QString &output) {
         return QStringList{"export", "--store", store, "--output", output};
     }},
    {"ReportCard", ".pdf",
     [](const QString &store, const QString &output) {
         return QStringList{"report-card", "--store",  store, "--school",
                            "A0000000001", "--output", output};
     }},
    {"ReportCards", ".pdf",
     [](const QString &store, const QString &output) {
         return QStringList{"report-cards", "--store", store, "--output", output, "--quiet"};
     }},
};

void PrintTo(const Writer &writer, std::ostream *out)
{
    *out << writer.name;
}

struct stat statOf(const QString &path, bool follow = false)
{
    struct stat info = {};
    const QByteArray name = QFile::encodeName(path);
    if ((follow ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) != 0)
        info.st_mode = 0;
    return info;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content, mode_t mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// What a case leaves in its folder: the output name and what it must be afterwards.
class OutputPath
{
public:
    explicit OutputPath(const Writer &writer) : m_writer(writer)
    {
        m_output = m_dir.filePath(QStringLiteral("out") + QLatin1StringView(writer.ending));
    }
    ~OutputPath()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }

    const QString &output() const { return m_output; }
    QString inDir(const QString &name) const { return m_dir.filePath(name); }
    CommandRun write(const TempStore &store) const
    {
        return tavovl(m_writer.arguments(store.path(), m_output));
    }
    QStringList entries() const
    {
        return QDir(m_dir.path())
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System | QDir::Hidden);
    }
    void bindSocket()
    {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(m_output);
        ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
        std::copy(name.begin(), name.end(), address.sun_path);
        ASSERT_EQ(::bind(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address),
                  0);
    }

private:
    const Writer &m_writer;
    QTemporaryDir m_dir;
    QString m_output;
    int m_socket = -1;
};

struct Refused
{
    const char *name;
    void (*make)(OutputPath &path); // what stands under the output name before the run
    const char *says;
    mode_t kind; // what stands there after the run (S_IFLNK for a link)
};

void PrintTo(const Refused &refused, std::ostream *out)
{
    *out << refused.name;
}

class OutputPathRefused : public ::testing::TestWithParam<std::tuple<Writer, Refused>>
{
};

TEST_P(OutputPathRefused, WithAClearMessageAndNothingChanged)
{
    const auto &[writer, c] = GetParam();
    TempStore store;
    ASSERT_OK(store.exec({CardFixture::insert(
        QStringLiteral("master"), CardFixture::school(QStringLiteral("A0000000001")))}));
    OutputPath path(writer);
    c.make(path);
    if (::testing::Test::IsSkipped())
        return;
    const QStringList before = path.entries();

    const CommandRun run = path.write(store);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1StringView(c.says))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(path.output())) << run.err.toStdString();
    EXPECT_EQ(statOf(path.output()).st_mode & S_IFMT, c.kind);
    EXPECT_EQ(path.entries(), before) << "nothing is added or left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Writers, OutputPathRefused,
    ::testing::Combine(
        ::testing::ValuesIn(writers), ::testing::Values(Refused{"Folder",
                                                                [](OutputPath &path) {
                                                                    ASSERT_TRUE(QDir().mkdir(
                                                                        path.output()));
                                                                },
                                                                "is a folder", S_IFDIR},
                                                        Refused{"Fifo",
                                                                [](OutputPath &path) {
                                                                    ASSERT_EQ(
                                                                        ::mkfifo(QFile::encodeName(
                                                                                     path.output())
                                                                                     .constData(),
                                                                                 0600),
                                                                        0);
                                                                },
                                                                "is not a regular file", S_IFIFO},
                                                        Refused{"Socket",
                                                                [](OutputPath &path) {
                                                                    path.bindSocket();
                                                                },
                                                                "is not a regular file", S_IFSOCK},
                                                        // A node like /dev/null; only root may
                                                        // make one.
                                                        Refused{
                                                            "CharacterDevice",
                                                            [](OutputPath &path) {
                                                                if (::mknod(QFile::encodeName(
                                                                                path.output())
                                                                                .constData(),
                                                                            S_IFCHR | 0666,
                                                                            makedev(1, 3)) != 0)
                                                                    GTEST_SKIP() << "device nodes "
                                                                                    "need root";
                                                            },
                                                            "is not a regular file", S_IFCHR},
                                                        Refused{"LinkToAFolder",
                                                                [](OutputPath &path) {
                                                                    ASSERT_TRUE(QDir().mkdir(
                                                                        path.inDir(QStringLiteral(
                                                                            "target"))));
                                                                    ASSERT_TRUE(QFile::link(
                                                                        path.inDir(QStringLiteral(
                                                                            "target")),
                                                                        path.output()));
                                                                },
                                                                "is a folder", S_IFLNK},
                                                        Refused{"DanglingLink",
                                                                [](OutputPath &path) {
                                                                    ASSERT_TRUE(QFile::link(
                                                                        path.inDir(QStringLiteral(
                                                                            "gone/target")),
                                                                        path.output()));
                                                                },
                                                                "points to nothing", S_IFLNK})),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

class OutputPathWritten : public ::testing::TestWithParam<Writer>
{
};

TEST_P(OutputPathWritten, ReplacesTheFileALinkPointsToAndKeepsTheLink)
{
    TempStore store;
    ASSERT_OK(store.exec({CardFixture::insert(
        QStringLiteral("master"), CardFixture::school(QStringLiteral("A0000000001")))}));
    OutputPath path(GetParam());
    const QString target = path.inDir(QStringLiteral("target") + GetParam().ending);
    writeFile(target, "old", 0600);
    ASSERT_TRUE(QFile::link(QStringLiteral("target") + GetParam().ending, path.output()));

    const CommandRun run = path.write(store);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(S_ISLNK(statOf(path.output()).st_mode));
    EXPECT_EQ(QFileInfo(path.output()).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    EXPECT_NE(contentOf(target), QByteArray("old"));
    EXPECT_EQ(statOf(target).st_mode & 07777, mode_t(0600));
    EXPECT_EQ(path.entries().size(), 2) << path.entries().join(u' ').toStdString();
}

TEST_P(OutputPathWritten, AReplacedFileKeepsItsPermissionsAndOwner)
{
    TempStore store;
    ASSERT_OK(store.exec({CardFixture::insert(
        QStringLiteral("master"), CardFixture::school(QStringLiteral("A0000000001")))}));
    OutputPath path(GetParam());
    writeFile(path.output(), "old", 0640);
    // Root can hand the file to another user, as in a folder that several operators share.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(path.output()).constData(), 65534, 65534), 0);
    }
    const struct stat before = statOf(path.output());

    const CommandRun run = path.write(store);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const struct stat after = statOf(path.output());
    EXPECT_TRUE(S_ISREG(after.st_mode));
    EXPECT_NE(contentOf(path.output()), QByteArray("old"));
    EXPECT_EQ(after.st_mode & 07777, mode_t(0640));
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(path.entries(), QStringList{QFileInfo(path.output()).fileName()});
}

TEST_P(OutputPathWritten, ANewFileGetsTheUmask)
{
    TempStore store;
    ASSERT_OK(store.exec({CardFixture::insert(
        QStringLiteral("master"), CardFixture::school(QStringLiteral("A0000000001")))}));
    for (const mode_t mask : {mode_t(022), mode_t(077)}) {
        OutputPath path(GetParam());
        const mode_t previous = ::umask(mask);
        const CommandRun run = path.write(store);
        ::umask(previous);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(statOf(path.output()).st_mode & 07777, mode_t(0666 & ~mask));
    }
}

// A disk with no room left: the writer says so and leaves nothing of its file behind. A small
// file system of its own is mounted for it, which needs root.
TEST_P(OutputPathWritten, AFullDiskIsSaidAndLeavesNothingBehind)
{
    TempStore store;
    ASSERT_OK(store.exec({CardFixture::insert(
        QStringLiteral("master"), CardFixture::school(QStringLiteral("A0000000001")))}));
    QTemporaryDir disk;
    if (::geteuid() != 0 ||
        QProcess::execute(QStringLiteral("mount"),
                          {"-t", "tmpfs", "-o", "size=64k", "tmpfs", disk.path()}) != 0)
        GTEST_SKIP() << "a small file system of its own needs root";
    struct Unmount
    {
        QString path;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), {path}); }
    } unmount{disk.path()};
    {
        QFile filler(disk.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    const QString output =
        disk.filePath(QStringLiteral("out") + QLatin1StringView(GetParam().ending));
    const CommandRun run = tavovl(GetParam().arguments(store.path(), output));
    const QStringList left =
        QDir(disk.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("disk is full"), Qt::CaseInsensitive))
        << run.err.toStdString();
    EXPECT_EQ(left, QStringList{QStringLiteral("filler")});
}

INSTANTIATE_TEST_SUITE_P(Writers, OutputPathWritten, ::testing::ValuesIn(writers),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
