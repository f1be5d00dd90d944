#pragma once
// A page of the main window built the first time it is shown or used. The holder stands where the
// page's pointer stood: `->` builds the page on first use, so whatever reads the page finds it
// whole; what the window must know before that comes from the project model and the settings.
#include <functional>

template<class P> class PaginaSobDemanda
{
public:
    PaginaSobDemanda() = default;
    // A page given whole (a test's own) is taken as it is.
    explicit PaginaSobDemanda(P& pagina)
        : m_pagina(&pagina)
    {
    }

    // `cria` builds the page into its sheet; `liga` then wires it (the holder already answers).
    void define(std::function<P*()> cria, std::function<void(P&)> liga = {})
    {
        m_cria = std::move(cria);
        m_liga = std::move(liga);
    }
    bool criada() const { return m_pagina != nullptr; }
    P& pagina() const
    {
        if (!m_pagina) {
            m_pagina = m_cria();
            if (m_liga)
                m_liga(*m_pagina);
        }
        return *m_pagina;
    }
    P& operator*() const { return pagina(); }
    P* operator->() const { return &pagina(); }

private:
    mutable P* m_pagina = nullptr;
    std::function<P*()> m_cria;
    std::function<void(P&)> m_liga;
};
