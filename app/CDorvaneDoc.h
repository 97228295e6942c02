#pragma once
#include <QString>

// The document of the single-document window. It holds no data: the table reader and
// what the windows show live in the main frame and the engine.
class CDorvaneDoc {
public:
    // A new, empty document.
    bool OnNewDocument();
    // Opens a document file: the file is only opened to see that it can be read; nothing
    // is read from it.
    bool OnOpenDocument(const QString& path);
    const QString& GetPathName() const { return pathName_; }

private:
    QString pathName_;
};
