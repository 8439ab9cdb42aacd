#include "storage/FileFacts.h"

#include "book/Text.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <QDataStream>
#include <QFileInfo>

namespace bookfile {

QString displayName(const QString& path) {
    const QFileInfo info(path);
    // Only the last suffix goes: "Shop.2023.LDG" shows as "Shop.2023", while "Shop.2023" stays
    // whole.
    if (info.suffix().compare(u"ldg", Qt::CaseInsensitive) == 0) return info.completeBaseName();
    return info.fileName();
}

bool tableNames(Database& db, QSet<QString>* names) {
    Statement s =
        db.prepare(QStringLiteral("select name from sqlite_master where type in ('table', 'view')"));
    if (!s.isValid()) return false;
    while (s.next())
        names->insert(s.text(0).toLower());
    // The loop ends alike on the last row and on an error; after an error `names` may be partly
    // filled.
    return !s.failed();
}

bool rowidLayout(Database& db, const QString& table) {
    const schema::Table& t = schema::table(table);
    // Preparing is enough, no row is read: SQLite resolves column names then, and a WITHOUT ROWID
    // table has no rowid.
    return t.isLayoutOf(db.columns(t.nameText())) &&
           db.prepare(QStringLiteral("select rowid from ") + t.nameText()).isValid();
}

bool inWalMode(Database& db) {
    Statement s = db.prepare(QStringLiteral("PRAGMA journal_mode"));
    return s.isValid() && s.next() && textEq(s.text(0), u"wal");
}

QByteArray fileState(const Database& db) {
    Database::FileIdentity identity;
    // Two empty results compare equal, so a caller must rule out empty before taking equal states
    // for an unchanged file.
    if (!db.openFileIdentity(&identity) || identity.head.isEmpty()) return {};
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    out << identity.device << identity.inode << identity.head;
    return state;
}

bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const QFileInfo x(a), y(b);
    // canonicalFilePath is empty for a missing file, which would make two missing files look the
    // same.
    if (x.exists() && y.exists()) return x.canonicalFilePath() == y.canonicalFilePath();
    return x.absoluteFilePath() == y.absoluteFilePath();
}

bool foreignCodeDrops(Database& db, const QString& in, QStringList* drops) {
    Statement s = db.prepare(QStringLiteral("select type, name from %1sqlite_master "
                                            "where type in ('trigger', 'view')")
                                 .arg(in));
    while (s.isValid() && s.next()) {
        QString name = s.text(1);
        // Doubling keeps a quote inside the identifier: a"b becomes "a""b".
        name.replace(u'"', QStringLiteral("\"\""));
        drops->append(
            QStringLiteral("drop %1 if exists %2\"%3\"")
                .arg(s.text(0) == u"view" ? QStringLiteral("view") : QStringLiteral("trigger"), in, name));
    }
    return s.isValid() && !s.failed();
}

} // namespace bookfile
