// Keeps the native-only library non-empty while no *_posix.cpp file exists yet.
namespace vantor::platform { int posix_layer_anchor = 0; }
