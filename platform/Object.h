#pragma once
// The root of classes whose objects are stored by owners that only know the base (string
// tables, owned lists): a virtual destructor, nothing else.

namespace plat {

class TObject {
 public:
  virtual ~TObject() = default;
};

}  // namespace plat
