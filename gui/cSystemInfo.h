#pragma once
// What the window programs ask of the system: the version test that picks the newer dialogs and
// the free-resource probe of old systems. On Linux the newer dialogs are the only ones built, so
// the version test is constant, and there is no resource meter: every kind answers 100 percent.
namespace ide {

// True: the dialog service always takes the path of the newer system dialogs.
constexpr bool IsVistaOrLater() {
  return true;
}

enum class TResourceKind { System = 0, Gdi = 1, User = 2 };

// Free system, GDI or USER resources in percent; 100 where no resource meter exists.
int FreeResourcePercent(TResourceKind kind);

}  // namespace ide
