/*
 * Keeps one table of file types and answers questions about it: which types a filter text names,
 * whether a file name fits them, and how the filter reads in Qt's dialog syntax. The table is
 * built on first use and then stays, so the references and pointers handed out remain valid while
 * the program runs. Both filterAccepts and dialogFilter go through select, so they agree on what a
 * filter means.
 */
#include "app/FileTypes.h"

#include "book/Text.h"

namespace {
FileType make(const char* name, const char* ext, const char* code, const char* id, const char* conforms,
              bool imported) {
    FileType t;
    t.name = QString::fromLatin1(name);
    t.extensions = QString::fromLatin1(ext);
    t.typeCode = QString::fromLatin1(code);
    t.identifier = QString::fromLatin1(id);
    t.conformsTo = QString::fromLatin1(conforms);
    t.imported = imported;
    return t;
}

// The list holds the addresses of this object's own members, so a copy of a Group would still
// point into the one it was copied from.
struct Group {
    FileType kestolDoc = make("kestolDoc", ".ldg;.sql", "LDGR", "com.kestol.ledger", "", false);
    FileType text = make("text/plain",
                         ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt",
                         "TEXT", "public.text", "public.data, public.content", true);
    FileType png = make("image/png", ".png", "PNGf", "public.png", "public.image", true);
    FileType jpeg = make("image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "public.jpeg", "public.image", true);
    FileType any = make("special/any", ".*", "????", "public.data", "", true);
    QList<const FileType*> all{&kestolDoc, &text, &png, &jpeg, &any};
};

Group& group() {
    static Group g;
    return g;
}
} // namespace

QStringList FileType::extensionList() const {
    return extensions.split(u';', Qt::SkipEmptyParts);
}

bool FileType::accepts(const QString& fileName) const {
    // This pattern is no real suffix; compared as one, it would match hardly any name.
    if (extensions == u".*") return true;
    for (const QString& ext : extensionList())
        if (fileName.endsWith(ext, Qt::CaseInsensitive)) return true;
    return false;
}

void FileTypeGroup1::declare() {
    group();
}
const FileType& FileTypeGroup1::KestolDoc() {
    return group().kestolDoc;
}
const FileType& FileTypeGroup1::Text() {
    return group().text;
}
const FileType& FileTypeGroup1::Png() {
    return group().png;
}
const FileType& FileTypeGroup1::Jpeg() {
    return group().jpeg;
}
const FileType& FileTypeGroup1::Any() {
    return group().any;
}
const QList<const FileType*>& FileTypeGroup1::pAllFileTypes() {
    return group().all;
}

QList<const FileType*> FileTypeGroup1::select(const QString& filter) {
    QList<const FileType*> chosen;
    for (const QString& ref : filter.split(u';', Qt::SkipEmptyParts)) {
        for (const FileType* t : pAllFileTypes()) {
            // Names match in any letter case, type codes exactly. Types come out in the order of
            // the filter, once each: "TEXT;text/plain" selects the text type a single time, and an
            // unknown reference selects nothing.
            if ((textEq(ref, t->name) || ref == t->typeCode) && !chosen.contains(t)) chosen.append(t);
        }
    }
    return chosen;
}

bool FileTypeGroup1::filterAccepts(const QString& filter, const QString& fileName) {
    for (const FileType* t : select(filter))
        if (t->accepts(fileName)) return true;
    return false;
}

QString FileTypeGroup1::dialogFilter(const QString& filter) {
    QStringList parts;
    QStringList allPatterns;
    for (const FileType* t : select(filter)) {
        QStringList patterns;
        for (const QString& ext : t->extensionList())
            patterns << u'*' + ext;
        // A plain * also matches names without a dot, which *.* need not.
        if (t->extensions == u".*") patterns = {QStringLiteral("*")};
        const QString label = t == &KestolDoc() ? QStringLiteral("Kestol company file")
                              : t == &Text()    ? QStringLiteral("Text")
                              : t == &Any()     ? QStringLiteral("All files")
                                                : t->name;
        parts << QStringLiteral("%1 (%2)").arg(label, patterns.join(u' '));
        allPatterns << patterns;
    }
    // With two or more types, a joint entry comes first and so is the one a dialog starts with:
    // "kestolDoc;image/png" begins with "All supported (*.ldg *.sql *.png)".
    if (parts.size() > 1) parts.prepend(QStringLiteral("All supported (%1)").arg(allPatterns.join(u' ')));
    return parts.join(QStringLiteral(";;"));
}

QString FileTypeGroup1::documentSuffix() {
    // The first extension in the list is the one used for saving, so the order in ".ldg;.sql"
    // matters.
    return KestolDoc().extensionList().value(0).mid(1);
}

QString FileTypeGroup1::withDocumentExtension(const QString& path) {
    // Book.sql stays as it is and Book.txt becomes Book.txt.ldg; an empty path stays empty instead
    // of turning into a bare extension.
    if (path.isEmpty() || KestolDoc().accepts(path)) return path;
    return path + KestolDoc().extensionList().value(0);
}
