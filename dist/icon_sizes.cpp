// Writes the program icon in the sizes of the desktop's icon theme: icon_sizes ICON OUTFOLDER
// SIZE... makes OUTFOLDER/SIZExSIZE/apps/org.quimbo.Quimbo.png for each size.

#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: icon_sizes ICON OUTFOLDER SIZE...\n");
    return 2;
  }
  const QImage icon(QString::fromLocal8Bit(argv[1]));
  if (icon.isNull()) {
    std::fprintf(stderr, "icon_sizes: cannot read %s\n", argv[1]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const QString folder = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
    QDir().mkpath(folder);
    // The icon is pixel art: whole multiples of it are enlarged pixel by pixel, staying crisp;
    // smaller and odd sizes are smoothed.
    const bool multiple = size > icon.width() && size % icon.width() == 0;
    const QImage scaled = icon.scaled(size, size, Qt::KeepAspectRatio,
                                      multiple ? Qt::FastTransformation : Qt::SmoothTransformation);
    if (!scaled.save(folder + "/org.quimbo.Quimbo.png", "PNG")) {
      std::fprintf(stderr, "icon_sizes: cannot write size %d\n", size);
      return 1;
    }
  }
  return 0;
}
