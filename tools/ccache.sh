# Sourced by the build scripts: LAUNCHER holds the CMake options that compile through ccache when it is
# installed. Paths are hashed relative to the checkout, so a fresh clone elsewhere reuses the cache.
LAUNCHER=()
if command -v ccache >/dev/null; then
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  # Depend mode takes the headers from the compiler's own dependency list: a miss costs no extra
  # preprocessor run.
  export CCACHE_DEPEND=true
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-10G}"
fi
