#pragma once
// The game's texts are Windows-1252 bytes; Qt wants Unicode. Every text crosses here on its way
// into or out of a widget.

#include <QString>
#include <string>

namespace qb {

// Each byte as its Windows-1252 character; the five bytes the set leaves undefined map to the
// control characters of the same number, so every byte survives the round trip.
QString ToQt(const std::string& text);
// Each character as its Windows-1252 byte; a character the set lacks becomes "?".
std::string FromQt(const QString& text);

// File paths are the bytes the file system knows, not game texts.
QString PathToQt(const std::string& path);

}  // namespace qb
