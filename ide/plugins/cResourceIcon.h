#pragma once
// The pictures of the plug-in tools: an icon read from an ".ico" file beside a descriptor, or the
// icon the desktop shows for the tool's program, at the system icon size (32 pixels), resampled to
// the toolbar's 24 and 16 pixels by a two-pass separable filter, and faded for disabled buttons.
//
// The design choice a reader needs: the resampler works on the four bytes of each pixel (blue,
// green, red, alpha) on their own, exactly as the tools' pictures were always made: the scale factor
// maps first to first and last to last pixel ((d - 1) / (s - 1)), edges are mirrored, weights are
// not normalised, and each sum is rounded half to even and clamped to a byte. The pictures are
// QImage in Format_ARGB32, whose bytes lie in that order in memory on this platform.
#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace ide {

// A resampling filter: its value at a distance, and the distance beyond which it is 0.
struct TResampleFilter {
  const char* name;
  double support;
  double (*value)(double x);
};
double BSplineFilter(double x);
double Lanczos3Filter(double x);
double MitchellFilter(double x);
// "B-Spline", "Lanczos3" and "Mitchell"; none for another name.
const TResampleFilter* FindResampleFilter(const std::string& name);

// The scale factor of one direction: (d - 1) / (s - 1), or d / s when s is 1.
double ResampleScale(int sourceSize, int destSize);
// The source pixels and weights of each destination pixel of one direction (edges mirrored,
// zero weights dropped).
struct TContributor {
  int index;
  double weight;
};
std::vector<std::vector<TContributor>> ResampleContributors(int sourceSize, int destSize,
                                                            const TResampleFilter& filter);
// source resampled into dest (which keeps its size); nothing when source is empty.
void Resample(const QImage& source, QImage& dest, const TResampleFilter& filter);

// Alpha from an icon's mask: 0 where the mask pixel is white (all three colours 255), else 255.
void AlphaFromMask(QImage& picture, const QImage& mask);
// Every alpha becomes the nearest integer to alpha * percent / 100; only for 0..100.
void SetOpacity(QImage& picture, int percent);

class TResourceIcon {
 public:
  static constexpr int kIconSize = 32;

  // FileName: the program whose icon is wanted, found as given or along PATH.
  void LoadAssociated(const std::string& name);
  // IconFile: the path with ".ico" in place of its extension, when that file exists.
  void LoadSibling(const std::string& path);
  // Source and Picture from IconFile (when it is an icon), else from FileName's desktop icon.
  void Load();
  bool IsEmpty() const { return Picture.isNull(); }
  void ScaleTo(int width, int height);
  void SetOpacity(int percent) { ide::SetOpacity(Picture, percent); }

  std::string FileName;
  std::string IconFile;
  QImage Source;
  QImage Picture;

  // The desktop's icon of a file (replaceable for tests): the icon theme's of its name, else the
  // icon provider's, else none.
  static std::function<QImage(const std::string& file, int size)> AssociatedIcon;
};

}  // namespace ide
