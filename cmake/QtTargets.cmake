# Qt's meta-object and resource compilers run only on the targets that use Qt.
function(quimbo_qt target)
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
endfunction()
