# Core libraries decide, read and write; they must run where no window can be shown (the label
# worker's thread, a test without a display). A core target that reaches a widget module, directly
# or through another target, stops the configuration.

set(ORVEX_MODULOS_DE_TELA Qt6::Widgets Qt6::PrintSupport Qt6::MultimediaWidgets Qt6::OpenGLWidgets)

# orvex_core_library(name sources...): a static core library, checked at the end of configuration.
function(orvex_core_library nome)
    add_library(${nome} STATIC ${ARGN})
    target_include_directories(${nome} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    set_property(GLOBAL APPEND PROPERTY ORVEX_CORE_TARGETS ${nome})
endfunction()

# orvex_ui_library(name sources...): screens and the real prompt and sound implementations.
function(orvex_ui_library nome)
    add_library(${nome} STATIC ${ARGN})
    target_include_directories(${nome} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${nome} PUBLIC Qt6::Widgets)
endfunction()

function(_orvex_dependencias alvo saida)
    set(vistos "")
    set(pendentes ${alvo})
    while(pendentes)
        list(POP_FRONT pendentes atual)
        if(atual IN_LIST vistos)
            continue()
        endif()
        list(APPEND vistos ${atual})
        if(NOT TARGET ${atual})
            continue()
        endif()
        get_target_property(tipo ${atual} TYPE)
        set(libs "")
        if(NOT tipo STREQUAL "INTERFACE_LIBRARY")
            get_target_property(diretas ${atual} LINK_LIBRARIES)
            if(diretas)
                list(APPEND libs ${diretas})
            endif()
        endif()
        get_target_property(interface ${atual} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND libs ${interface})
        endif()
        foreach(lib IN LISTS libs)
            # $<LINK_ONLY:Qt6::Widgets> and similar wrappers still link the module.
            string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" lib "${lib}")
            if(lib MATCHES "^\\$<" OR lib STREQUAL "")
                continue()
            endif()
            # Qt's versionless names are aliases of the versioned ones.
            string(REGEX REPLACE "^Qt::" "Qt6::" lib "${lib}")
            list(APPEND pendentes ${lib})
        endforeach()
    endwhile()
    set(${saida} ${vistos} PARENT_SCOPE)
endfunction()

function(orvex_verifica_camadas)
    get_property(nucleos GLOBAL PROPERTY ORVEX_CORE_TARGETS)
    foreach(nucleo IN LISTS nucleos)
        _orvex_dependencias(${nucleo} deps)
        foreach(modulo IN LISTS ORVEX_MODULOS_DE_TELA)
            if(modulo IN_LIST deps)
                message(FATAL_ERROR
                    "Core library ${nucleo} links ${modulo}: core libraries never link widget modules. "
                    "Move the screen code into a screens target (orvex_ui_library).")
            endif()
        endforeach()
    endforeach()
endfunction()
