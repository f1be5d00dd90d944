#pragma once
// A long-lived form the main window calls, created the first time it is used. It stands where the
// form's pointer stood: a form given whole (a test's double) is taken as it is, a creator runs at
// the first `->`, `*` or conversion to the pointer; testing it as a bool creates nothing.
#include <cstddef>
#include <functional>

template<class F> class FormularioSobDemanda
{
public:
    FormularioSobDemanda() = default;
    FormularioSobDemanda(std::nullptr_t) { }
    FormularioSobDemanda(F* formulario)
        : m_formulario(formulario)
    {
    }
    FormularioSobDemanda(std::function<F*()> cria)
        : m_cria(std::move(cria))
    {
    }

    // Whether there is a form, made or still to make.
    explicit operator bool() const { return m_formulario || m_cria; }
    bool criado() const { return m_formulario != nullptr; }
    F* get() const
    {
        if (!m_formulario && m_cria) {
            // The creator may give the form to its holder itself: it is not run from inside it.
            const std::function<F*()> cria = std::move(m_cria);
            m_cria = nullptr;
            F* f = cria();
            if (!m_formulario)
                m_formulario = f;
        }
        return m_formulario;
    }
    operator F*() const { return get(); }
    F* operator->() const { return get(); }
    F& operator*() const { return *get(); }

private:
    mutable F* m_formulario = nullptr;
    mutable std::function<F*()> m_cria;
};
