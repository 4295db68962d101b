# Read by cpack when it makes the package: the package is the ad-free game.
if(CPACK_MJ_ADS)
  message(FATAL_ERROR "The package is the ad-free game: configure this build with -DMJ_ADS=OFF, "
                      "then make the package again.")
endif()
