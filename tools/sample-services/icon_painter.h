#pragma once
// Condition icons of the sample weather service: a small PNG per icon code ("10d"),
// drawn once and kept.

#include <QByteArray>
#include <QString>
#include <map>

class IconPainter {
public:
    static constexpr int k_size = 50; // pixels, as the service's /img/w/ icons

    // The PNG for a code such as "01d" or "13n"; empty for a code the service lacks.
    QByteArray png(const QString& code);

    static bool known_code(const QString& code);

private:
    static QByteArray draw(const QString& code);
    std::map<QString, QByteArray> cache_;
};
