/*
 * Wraps a text for a drag and reads it back at the drop. The data holds this process's token, a
 * newline and the text in UTF-8, and a reader gets the text only when both format and token match.
 * While a drag runs, the text also stands in App::aDropItem.
 */
#include "app/DragPayload.h"

#include "app/App.h"
#include "book/Text.h"

#include <QDrag>
#include <QMimeData>
#include <QRandomGenerator>
#include <QWidget>

namespace {
// A random token for this run of the program: another process cannot know it.
const QByteArray& processToken() {
    static const QByteArray token = [] {
        QByteArray t;
        for (int i = 0; i < 4; ++i)
            t += QByteArray::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, '0');
        return t;
    }();
    return token;
}

std::optional<QString> readPayload(const QMimeData* data) {
    if (!data || !data->hasFormat(QString::fromLatin1(DragPayloadMime))) return std::nullopt;
    const QByteArray bytes = data->data(QString::fromLatin1(DragPayloadMime));
    const qsizetype newline = bytes.indexOf('\n');
    // The token is made of hex digits alone, so the first newline ends it and later ones belong to
    // the payload.
    if (newline < 0 || bytes.left(newline) != processToken()) return std::nullopt;
    return utf8Text(QByteArrayView(bytes).sliced(newline + 1));
}
} // namespace

QMimeData* makeDragData(const QString& payload) {
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(DragPayloadMime), processToken() + '\n' + payload.toUtf8());
    return data;
}

Qt::DropAction startPayloadDrag(QWidget* source, const QString& payload, Qt::DropActions actions) {
    App* app = App::instance();
    if (app) app->aDropItem = payload;
    auto* drag = new QDrag(source);
    drag->setMimeData(makeDragData(payload));
    // Drop handlers run inside exec, so aDropItem has to be set before it; the clearing below also
    // covers a drag that was dropped nowhere.
    const Qt::DropAction result = drag->exec(actions);
    if (app) app->aDropItem.clear();
    return result;
}

bool hasDragPayload(const QMimeData* data) {
    return readPayload(data).has_value();
}

std::optional<QString> takeDropPayload(const QMimeData* data) {
    if (App* app = App::instance()) app->aDropItem.clear();
    return readPayload(data);
}
