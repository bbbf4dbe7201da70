#pragma once
#include <QDialog>
#include <QString>

// The About box: the program's icon, its name and version, the maker's
// notice and an OK button, laid out as dialog 100.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* owner = nullptr);

    // The name and version the box shows; --version says the same.
    static QString VersionText();
};
