// compose: a page text file drawn as an FMS page.
#include "cli/Cli.h"
#include "cli/Pages.h"

#include "core/Encoding.h"
#include "core/Files.h"
#include "fms/PageText.h"
#include "pix/PixFile.h"

#include <QStringDecoder>

namespace {

// True when bytes are UTF-8 to their end.
bool isUtf8(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    static_cast<void>(QString(utf8.decode(bytes)));
    return !utf8.hasError();
}

int compose(Context& c, const QCommandLineParser& args) {
    const QStringList files = args.positionalArguments();
    if (!c.usable())
        return Failed;
    // A page is 17 lines of 24 characters; a text file of more than a few pages is no page.
    const FileRead file = readFile(files[0], 1 << 20);
    if (!file.ok())
        return unread(c, file, files[0]);
    FileText held = fileText(file.bytes);
    // Without a mark, a text that reads as UTF-8 is UTF-8 (as editors save text today); any
    // other is in the code page.
    if (held.encoding == FileEncoding::Ansi && isUtf8(held.bytes))
        held.encoding = FileEncoding::Utf8;
    TextCodec codec(held.encoding);
    QString text = codec.decode(held.bytes);
    // Any of CR LF, LF and CR ends a line, as the composer's text box takes them.
    text = toCrLf(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    return savePage(c, text, files[1]);
}

} // namespace

Command composeCommand() {
    return {"compose",
            "Draws a page text file (17 lines of 24 characters) as an FMS page.",
            {QStringLiteral("text:The text file (CR LF, LF or CR line ends)."),
             QStringLiteral("out:The PIX file to write (.pix is added where missing).")},
            {},
            compose};
}
