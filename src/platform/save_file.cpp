#include "platform/save_file.h"

#include "platform/file_names.h"
#include "platform/own_file.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace savefile {

QString followLinks(const QString &path)
{
    QByteArray name = filenames::encode(path);
    // As many links as the system itself follows before it gives up.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (length <= 0 || length >= target.size())
            break;
        target.truncate(length);
        if (!target.startsWith('/'))
            target = name.left(name.lastIndexOf('/') + 1) + target;
        name = target;
    }
    return filenames::decode(name);
}

bool replace(const QString &path, QByteArrayView bytes, QString *reason, Links links)
{
    // The file itself is always replaced by renaming: following a link means replacing the
    // file the link names, which keeps the link.
    return ownfile::write(links == Links::Follow ? followLinks(path) : path, bytes, reason);
}

} // namespace savefile
